#pragma once
#include <string>

namespace engine {

// One problem found while loading or checking a template, printed as
// "file:line: object/path: field: message" (the field part is left out when there is none).
struct TemplateProblem {
    std::string file;
    int line = 0;
    std::string path;   // object path from the template's root, root name first
    std::string field;  // field or property name, may be empty
    std::string message;

    std::string format() const;
};

}  // namespace engine
