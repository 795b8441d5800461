// Templates: named factories that build an object tree.
//
// World::instantiate builds a fresh copy of the tree under a parent at a position and
// only then wakes its components, as if the whole tree had been cloned at once. The
// prototype (World::prototype) is one dormant copy, built on first use, that callers
// inspect to read a template's settings without instantiating it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Template {
public:
    using Build = std::function<void(GameObject& root)>;

    Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    void build(GameObject& root) const {
        if (build_) build_(root);
    }

private:
    std::string name_;
    Build build_;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef make_template(std::string name, Template::Build build) {
    return std::make_shared<const Template>(std::move(name), std::move(build));
}

}  // namespace engine
