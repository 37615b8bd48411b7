/*
 * Formats a problem as one line, with "(file)" in place of an empty object path.
 */
#include "engine/scene/template/TemplateProblem.h"

namespace engine {

std::string TemplateProblem::format() const {
    std::string out = file + ":" + std::to_string(line) + ": " + (path.empty() ? std::string("(file)") : path) + ": ";
    if (!field.empty()) out += field + ": ";
    return out + message;
}

}  // namespace engine
