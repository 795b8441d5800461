// Figures passed between the table and the children that measure them, and kept in files
// for a later comparison: one "key=value" per line.
#pragma once

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace bench {

// The map is sorted by key, so write() gives its lines in key order, whatever the order they were
// set in.
struct KeyValues {
    std::map<std::string, std::string> text;

    void set(const std::string& key, double v) {
        char buf[64];
        // Keeps six significant digits: 1234567 becomes 1.23457e+06, which number() can read back.
        std::snprintf(buf, sizeof buf, "%.6g", v);
        text[key] = buf;
    }
    std::string get(const std::string& key) const {
        auto it = text.find(key);
        return it == text.end() ? std::string() : it->second;
    }
    bool has(const std::string& key) const { return text.count(key) != 0; }
    // A key that is missing, empty or not a number gives the fallback instead of an exception.
    double number(const std::string& key, double otherwise = 0) const {
        const std::string v = get(key);
        try {
            return v.empty() ? otherwise : std::stod(v);
        } catch (...) {
            return otherwise;
        }
    }
    std::string write() const {
        std::string out;
        for (const auto& [k, v] : text) out += k + "=" + v + "\n";
        return out;
    }
    static KeyValues read(const std::string& s) {
        KeyValues kv;
        std::istringstream in(s);
        std::string line;
        while (std::getline(in, line)) {
            // Splits at the first '=', so a=b=c gives key a with value b=c, and a key must not
            // contain '='. Lines without one are skipped, and a repeated key keeps its last value.
            const size_t eq = line.find('=');
            if (eq != std::string::npos) kv.text[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return kv;
    }
};

}  // namespace bench
