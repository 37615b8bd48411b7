#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// A JSON document that remembers the line of every key and array element, so that problems
// found later can name their line. Pointers are JSON pointers ("/root/children/0/name").
//
// Rules on what is refused (parse() false, with the line and a message):
// - a syntax error;
// - nesting deeper than kMaxDepth arrays and objects;
// - the same key twice in one object (the parser would silently keep the last one).
//
// Location data stays linear in the size of the text: each value records its parent and its own
// key or index, never the whole path down to it.
class LocatedJson {
public:
    static constexpr int kMaxDepth = 1000;

    // False when the text is refused; error_line() and error_message() then say where and what.
    bool parse(std::string_view text);

    const nlohmann::json& root() const { return root_; }
    // Line of the value at the pointer, or of its nearest recorded ancestor (1 at worst). It
    // remembers the places of the last pointer asked about (so not for use from two threads).
    int line_of(const std::string& pointer) const;
    int error_line() const { return error_line_; }
    const std::string& error_message() const { return error_message_; }

    static std::string child_pointer(const std::string& parent, std::string_view key);
    static std::string child_pointer(const std::string& parent, std::size_t index);

private:
    friend class LocatedJsonSax;
    // A value's place: its parent's place and its key (an array element's key is its index).
    struct PlaceKey {
        int parent;
        std::string key;
        bool operator==(const PlaceKey&) const = default;
    };
    struct PlaceHash {
        std::size_t operator()(const PlaceKey& k) const noexcept;
    };

    static std::string plain_message(std::string what);
    static int lines_before(std::string_view text, std::size_t consumed);
    // Index of the place, or -1 when nothing was recorded there.
    int find_place(int parent, const std::string& key) const;

    nlohmann::json root_;
    std::vector<int> lines_;  // line of each place; place 0 is the document's root value
    std::unordered_map<PlaceKey, int, PlaceHash> places_;
    // The last pointer line_of resolved, as far as it was found, with the end of each of its
    // tokens in it and the place that token led to.
    struct Step {
        std::size_t end;
        int place;
    };
    mutable std::string last_pointer_;
    mutable std::vector<Step> last_steps_;
    mutable std::string token_;
    int error_line_ = 0;
    std::string error_message_;
};

}  // namespace engine
