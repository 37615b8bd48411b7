#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class JsonTemplate;
class TemplateLibrary;
}  // namespace engine

// The designers' command-line tools over template files.
class Template_Validator {
public:
    // Loads one file with the game's registry and checks structure and design rules.
    // Template links resolve against the library (may be null: then they are checked for form only).
    static std::shared_ptr<engine::JsonTemplate> Check_File(const std::string& file, engine::TemplateLibrary* library);

    // `--validate FILE...`: prints "file:line: object/path: field: message" per problem to out.
    // Returns 1 when any problem was found, else 0 after one summary line.
    static int Validate(const std::vector<std::string>& files, const std::string& content_dir, std::ostream& out,
                        std::ostream& err);

    // `--fix-ground-layer FILE`: rewrites the file so that every object that has a collider is on
    // the layer "Ground". The file is replaced only when it parses and something changed.
    // Returns 0 on success, 1 when the file cannot be read, parsed or written.
    static int Fix_Ground_Layer(const std::string& file, std::ostream& out, std::ostream& err);
};
