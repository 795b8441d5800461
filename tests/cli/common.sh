# What the command-line tests share, sourced by each: a temporary folder $tmp removed when
# the test ends, and a check that the tools a test drives are installed.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# require_tools "HOW THEY ARE INSTALLED" TOOL...: ends the test as failed at the first
# tool missing, saying how it is installed.
require_tools() {
    how=$1
    shift
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "FAIL: $tool is missing ($how)"
            exit 1
        fi
    done
}
