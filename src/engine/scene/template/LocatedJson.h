#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A JSON document that remembers the line of every key and array element, so that problems
// found later can name their line. Pointers are JSON pointers ("/root/children/0/name").
class LocatedJson {
public:
    // False on a syntax error; error_line() and error_message() then say where and what.
    bool parse(std::string_view text);

    const nlohmann::json& root() const { return root_; }
    // Line of the value at the pointer, or of its nearest recorded ancestor (1 at worst).
    int line_of(const std::string& pointer) const;
    int error_line() const { return error_line_; }
    const std::string& error_message() const { return error_message_; }

    static std::string child_pointer(const std::string& parent, std::string_view key);
    static std::string child_pointer(const std::string& parent, std::size_t index);

private:
    friend class LocatedJsonSax;
    static std::string plain_message(std::string what);
    static int lines_before(std::string_view text, std::size_t consumed);
    nlohmann::json root_;
    std::unordered_map<std::string, int> lines_;
    int error_line_ = 0;
    std::string error_message_;
};

}  // namespace engine
