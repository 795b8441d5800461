/*
 * Turns the animation text into clips and controllers, one line at a time. An unindented line
 * starts a clip or a controller and closes the controller before it; indented lines add states,
 * variants and transitions to the open controller. Clip names are resolved as they are read, so a
 * clip must stand above its use, while transitions are checked at the end and may name later
 * states. Errors are collected and parsing goes on, so the caller can get a partial result
 * together with several messages.
 */
#include "content/formats/animation_text.hpp"

#include <charconv>
#include <memory>
#include <optional>
#include <sstream>

#include "content/formats/text_words.hpp"

namespace qx {

namespace {

using engine::AnimatorCondition;

using text_words::parse_float;
using text_words::words;

// Reads one word as one condition, trying the prefixes first, then the comparisons, and last the
// plain flag. Nothing is returned for an empty word, a missing name or a value that is not a
// number.
std::optional<AnimatorCondition> parse_condition(const std::string& w) {
    AnimatorCondition c;
    if (w.empty()) return std::nullopt;
    if (w[0] == '@') {
        c.parameter = w.substr(1);
        c.op = AnimatorCondition::Op::trigger;
        return c.parameter.empty() ? std::nullopt : std::optional(c);
    }
    // The search for an operator keeps a word like "!=3" from passing as a negated flag; it goes
    // on to the comparisons and is refused there for its empty name.
    if (w[0] == '!' && w.find_first_of("=<>") == std::string::npos) {
        c.parameter = w.substr(1);
        c.op = AnimatorCondition::Op::is_false;
        return c.parameter.empty() ? std::nullopt : std::optional(c);
    }
    struct OpText {
        const char* text;
        AnimatorCondition::Op op;
    };
    // "!=" has to be tried before "=": otherwise "lives!=2" would be split at the "=" and give a
    // parameter called "lives!".
    const OpText ops[] = {{"!=", AnimatorCondition::Op::not_equals},
                          {"=", AnimatorCondition::Op::equals},
                          {">", AnimatorCondition::Op::greater},
                          {"<", AnimatorCondition::Op::less}};
    for (const auto& o : ops) {
        const size_t at = w.find(o.text);
        if (at == std::string::npos) continue;
        c.parameter = w.substr(0, at);
        c.op = o.op;
        if (c.parameter.empty() || !parse_float(w.substr(at + std::string(o.text).size()), c.value)) return std::nullopt;
        return c;
    }
    c.parameter = w;
    c.op = AnimatorCondition::Op::is_true;
    return c;
}

}  // namespace

AnimationSet parse_animations(const std::string& text, const std::string& file,
                              const std::function<engine::SpriteRef(const std::string&)>& sprite,
                              std::vector<std::string>& errors) {
    AnimationSet out;
    std::map<std::string, std::shared_ptr<engine::AnimationClip>> clips;
    std::shared_ptr<engine::AnimatorController> controller;
    int n = 0;
    // The line number is captured by reference, so a message carries the line being read at the
    // time of the call.
    auto err = [&](const std::string& what) { errors.push_back(file + ":" + std::to_string(n) + ": " + what); };
    // A clip by name, or a still clip of one picture.
    auto clip_named = [&](const std::string& name) -> engine::ClipRef {
        if (auto it = clips.find(name); it != clips.end()) return it->second;
        if (engine::SpriteRef s = sprite(name)) {
            auto c = std::make_shared<engine::AnimationClip>();
            c->name = name;
            c->frames = {s};
            // The still clip is kept under the picture's name, so later uses share it and it is
            // also part of the result. A clip line of that name further down is then reported as
            // given twice.
            clips[name] = c;
            return c;
        }
        err("no clip or picture called '" + name + "'");
        return nullptr;
    };
    // Publishes the open controller, or reports it when it has no states. Resetting the pointer
    // makes indented lines that follow a clip an error instead of part of the previous controller.
    auto finish = [&] {
        if (!controller) return;
        if (controller->states.empty()) err("controller '" + controller->name + "' has no states");
        else out.controllers[controller->name] = controller;
        controller.reset();
    };
    auto conditions = [&](const std::vector<std::string>& w, size_t from, size_t to,
                          std::vector<AnimatorCondition>& into) {
        // Covers the words from `from` up to but not including `to`, and stops at the first bad
        // one; the callers then drop the whole variant or transition.
        for (size_t i = from; i < to; ++i) {
            auto c = parse_condition(w[i]);
            if (!c) {
                err("condition '" + w[i] + "' is not flag, !flag, name=N, name!=N, name>X, name<X or @trigger");
                return false;
            }
            into.push_back(*c);
        }
        return true;
    };

    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        ++n;
        const auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        // Judged on the raw line, because splitting into words loses the leading space. The depth
        // does not matter: a "when" line belongs to the latest state however far it is indented.
        const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        if (!indented) {
            finish();
            if (w[0] == "clip") {
                size_t i = 2;
                auto c = std::make_shared<engine::AnimationClip>();
                if (w.size() < 2) {
                    err("a clip needs a name");
                    continue;
                }
                c->name = w[1];
                if (i < w.size() && w[i] == "once") {
                    c->loop = false;
                    ++i;
                }
                // For "clip spin once 0.5 a b", "once" moves i from 2 to 3, the length is 0.5 and
                // the frames start at word 4. A length of zero or less is refused.
                if (i >= w.size() || !parse_float(w[i], c->length) || c->length <= 0) {
                    err("clip '" + c->name + "' needs its length in seconds");
                    continue;
                }
                for (++i; i < w.size(); ++i) {
                    engine::SpriteRef s = sprite(w[i]);
                    // A missing picture costs the clip that one frame; the clip is dropped only
                    // when no frame is left.
                    if (!s) err("clip '" + c->name + "': no picture called '" + w[i] + "'");
                    else c->frames.push_back(s);
                }
                if (c->frames.empty()) {
                    err("clip '" + c->name + "' has no frames");
                    continue;
                }
                if (clips.count(c->name)) err("clip '" + c->name + "' is given twice");
                // After a repeated name the later clip wins for the lines below, while states
                // already read keep the clip they were given.
                clips[c->name] = c;
            } else if (w[0] == "controller" && w.size() == 2) {
                if (out.controllers.count(w[1])) err("controller '" + w[1] + "' is given twice");
                // A repeated name is reported but still read; once finished with at least one
                // state, it replaces the earlier controller.
                controller = std::make_shared<engine::AnimatorController>();
                controller->name = w[1];
            } else {
                err("expected 'clip' or 'controller NAME', got '" + line + "'");
            }
            continue;
        }
        if (!controller) {
            err("an indented line belongs to a controller");
            continue;
        }
        if (w[0] == "state") {
            // After the clip, in any order: speed X, offset PARAMETER.
            bool ok = w.size() >= 3 && w.size() % 2 == 1;
            // The keyword, name and clip make three words and each option adds two, so a valid
            // line has an odd count: "state run runclip speed 2" has five.
            for (size_t i = 3; ok && i < w.size(); i += 2) ok = w[i] == "speed" || w[i] == "offset";
            if (!ok) {
                err("expected 'state NAME CLIP [speed X] [offset PARAMETER]'");
                continue;
            }
            engine::AnimatorState s;
            s.name = w[1];
            // A state whose clip is not found is still added, with a null clip, so transitions
            // that name it do not cause further errors.
            s.clip = clip_named(w[2]);
            for (size_t i = 3; i + 1 < w.size(); i += 2) {
                if (w[i] == "offset") s.offset_parameter = w[i + 1];
                else if (!parse_float(w[i + 1], s.speed)) err("speed '" + w[i + 1] + "' is not a number");
            }
            if (controller->state(s.name)) err("state '" + s.name + "' is given twice");
            controller->states.push_back(std::move(s));
            if (controller->default_state.empty()) controller->default_state = w[1];
        } else if (w[0] == "when") {
            const size_t arrow = static_cast<size_t>(std::find(w.begin(), w.end(), "->") - w.begin());
            // Without an arrow the index equals the word count. "when a b -> c" has five words
            // with the arrow at 3, so exactly one word follows it; an arrow at 1 would mean no
            // conditions.
            if (controller->states.empty() || arrow >= w.size() || arrow + 2 != w.size() || arrow < 2) {
                err("expected 'when CONDITION... -> CLIP' under a state");
                continue;
            }
            engine::AnimatorVariant v;
            if (!conditions(w, 1, arrow, v.conditions)) continue;
            v.clip = clip_named(w[arrow + 1]);
            // Unlike a state, a variant without a clip is left out, as nothing else refers to it
            // by name.
            if (v.clip) controller->states.back().variants.push_back(std::move(v));
        } else if (w.size() >= 3 && w[1] == "->") {
            engine::AnimatorTransition t;
            // An empty source stands for any state, which is why the final check skips an empty
            // `from`.
            t.from = w[0] == "*" ? "" : w[0];
            t.to = w[2];
            size_t i = 3;
            size_t cond_end = w.size();
            // In "idle -> run if fast at 0.5" the "at" is word 5, so the conditions are word 4
            // alone and the time is word 6. Without an "at" the conditions run to the end of the
            // line.
            for (size_t k = 3; k < w.size(); ++k)
                if (w[k] == "at") cond_end = k;
            if (i < cond_end && w[i] == "if") {
                if (!conditions(w, i + 1, cond_end, t.conditions)) continue;
            } else if (i < cond_end) {
                err("expected 'if' or 'at' after '" + w[0] + " -> " + w[2] + "'");
                continue;
            }
            if (cond_end < w.size()) {
                float at = 0;
                if (cond_end + 2 != w.size() || !parse_float(w[cond_end + 1], at)) {
                    err("expected 'at T' with T from 0 to 1");
                    continue;
                }
                // Set only when the line has an "at"; otherwise the transition keeps its default.
                t.exit_time = at;
            }
            controller->transitions.push_back(std::move(t));
        } else {
            err("expected 'state', 'when' or 'FROM -> TO', got '" + line + "'");
        }
    }
    // No unindented line follows the last controller, so it has to be closed here.
    finish();
    // Every transition names states of its controller.
    for (auto& [name, c] : out.controllers) {
        // Checked once all states are known. These messages carry the file and controller but no
        // line number, and the transition stays in the controller.
        for (const auto& t : c->transitions) {
            if ((!t.from.empty() && !c->state(t.from)) || !c->state(t.to))
                errors.push_back(file + ": controller '" + name + "' has a transition " +
                                 (t.from.empty() ? "*" : t.from) + " -> " + t.to + " to or from no state");
        }
    }
    for (auto& [name, c] : clips) out.clips[name] = c;
    return out;
}

}  // namespace qx
