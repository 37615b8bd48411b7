/*
 * Parses JSON into a value tree while recording a numbered place and a line for the top value,
 * each object member and each array element. The text is read through an iterator that notes how
 * far the parser has got; at a parse event the handler turns that position into a line, stores the
 * place and passes the event on to the library's tree builder. Places are keyed by parent place
 * and name, so a later lookup walks a pointer token by token from place 0. Refused text leaves a
 * null root and an error line with a message.
 */
#include "engine/scene/template/LocatedJson.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// Walks the text for the parser and remembers how far it has read, so the parse events can be
// given a line.
struct ReadCursor {
    const char* base = nullptr;
    // One more than the offset of the last character read; 0 means nothing was read yet.
    std::size_t consumed = 0;
};

// Copies share one cursor, so the position is right whichever copy the parser reads through. A
// default-constructed iterator has no cursor and must not be dereferenced.
class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* p, ReadCursor* cursor) : p_(p), cursor_(cursor) {}
    reference operator*() const {
        // Computed from the position, not counted up, so reading a character twice does no harm.
        cursor_->consumed = static_cast<std::size_t>(p_ - cursor_->base) + 1;
        return *p_;
    }
    CountingIterator& operator++() {
        ++p_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator old = *this;
        ++p_;
        return old;
    }
    bool operator==(const CountingIterator& o) const { return p_ == o.p_; }
    bool operator!=(const CountingIterator& o) const { return p_ != o.p_; }

private:
    const char* p_ = nullptr;
    ReadCursor* cursor_ = nullptr;
};

// Appends "/token" to a JSON pointer, escaping '~' and '/'.
void append_token(std::string& pointer, std::string_view token) {
    // The key "a/b~c" becomes "/a~1b~0c". Unescaped, its slash would look to line_of() like the
    // start of another token.
    pointer += '/';
    for (char c : token) {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
}

}  // namespace

// Value events settle their place first and then go to dom_. frames_ has one entry per open
// container, and returning false from an event stops the parse.
class LocatedJsonSax {
public:
    using json = nlohmann::json;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    LocatedJsonSax(LocatedJson& doc, std::string_view text, const ReadCursor& cursor)
        : doc_(doc), dom_(doc.root_, false), cursor_(cursor) {
        // The offsets come out ascending, as the binary search in current_line() requires.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') newlines_.push_back(i);
        doc_.lines_.reserve(text.size() / 16);
        doc_.places_.reserve(text.size() / 16);
    }

    bool null() { return scalar() && dom_.null(); }
    bool boolean(bool v) { return scalar() && dom_.boolean(v); }
    bool number_integer(number_integer_t v) { return scalar() && dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return scalar() && dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return scalar() && dom_.number_float(v, s); }
    bool string(string_t& v) { return scalar() && dom_.string(v); }
    bool binary(binary_t& v) { return scalar() && dom_.binary(v); }
    bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
    bool key(string_t& k) {
        Frame& f = frames_.back();
        // Cuts off what the previous member, however deep, left after the container's own pointer.
        path_.resize(f.base);
        append_token(path_, k);
        const int line = current_line();
        // try_emplace leaves an existing entry alone, so a repeated key finds the first one's
        // place and can name its line.
        const auto [it, fresh] = doc_.places_.try_emplace({f.place, k}, static_cast<int>(doc_.lines_.size()));
        if (!fresh) {
            // The parser would keep the last one without a word: a designer's edit lost.
            return refuse(line, "duplicate key \"" + k + "\" in " + (f.base == 0 ? std::string("the top object") : path_.substr(0, f.base)) +
                                    " (first at line " + std::to_string(doc_.lines_[static_cast<std::size_t>(it->second)]) + ")");
        }
        doc_.lines_.push_back(line);
        // The value that follows takes this place; if it is a container, open() stores it in the
        // frame as the parent of what is inside.
        value_place_ = it->second;
        return dom_.key(k);
    }
    bool end_object() {
        frames_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
    bool end_array() {
        frames_.pop_back();
        return dom_.end_array();
    }
    // Syntax errors arrive here. A stop through refuse() does not, so its message stands.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        doc_.error_line_ = current_line();
        doc_.error_message_ = "invalid JSON: " + LocatedJson::plain_message(ex.what());
        return false;
    }

private:
    struct Frame {
        int place;         // the container's own place
        std::size_t base;  // length of the container's own pointer in path_
        bool array;
        std::size_t index;
    };

    int current_line() const {
        std::size_t at = cursor_.consumed == 0 ? 0 : cursor_.consumed - 1;
        return static_cast<int>(std::lower_bound(newlines_.begin(), newlines_.end(), at) - newlines_.begin()) + 1;
    }
    bool refuse(int line, std::string message) {
        doc_.error_line_ = line;
        doc_.error_message_ = std::move(message);
        return false;
    }
    // Gives the value starting now its place. Object members got theirs at their key; array
    // elements and the top value get theirs here.
    void enter_value() {
        // The top value becomes place 0. It has no parent and so no entry in places_.
        if (frames_.empty()) {
            path_.clear();
            value_place_ = static_cast<int>(doc_.lines_.size());
            doc_.lines_.push_back(current_line());
            return;
        }
        Frame& f = frames_.back();
        if (!f.array) return;
        path_.resize(f.base);
        const std::size_t index = f.index++;
        append_token(path_, std::to_string(index));
        value_place_ = static_cast<int>(doc_.lines_.size());
        doc_.places_.emplace(LocatedJson::PlaceKey{f.place, std::to_string(index)}, value_place_);
        doc_.lines_.push_back(current_line());
    }
    bool scalar() {
        if (frames_.empty() || frames_.back().array) enter_value();
        return true;
    }
    bool open(bool array) {
        enter_value();
        // Checked before the new frame is added, so 1000 nested containers pass and the next is
        // refused.
        if (frames_.size() >= static_cast<std::size_t>(LocatedJson::kMaxDepth))
            return refuse(current_line(), "invalid JSON: nested deeper than " + std::to_string(LocatedJson::kMaxDepth) +
                                              " arrays and objects");
        frames_.push_back({value_place_, path_.size(), array, 0});
        return true;
    }

    LocatedJson& doc_;
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    const ReadCursor& cursor_;
    std::vector<std::size_t> newlines_;
    std::vector<Frame> frames_;
    std::string path_;  // pointer of the value being read, for messages
    int value_place_ = 0;
};

std::size_t LocatedJson::PlaceHash::operator()(const PlaceKey& k) const noexcept {
    // Keys such as "0" recur under many parents, so the parent is mixed in, multiplied first to
    // spread small numbers over more bits.
    return std::hash<std::string>{}(k.key) ^ (std::hash<int>{}(k.parent) * 0x9e3779b97f4a7c15ull);
}

bool LocatedJson::parse(std::string_view text) {
    root_ = nlohmann::json();
    lines_.clear();
    places_.clear();
    // The saved steps hold place numbers of the previous document, which are wrong once places are
    // numbered anew.
    last_pointer_.clear();
    last_steps_.clear();
    error_line_ = 0;
    error_message_.clear();
    ReadCursor cursor;
    cursor.base = text.data();
    LocatedJsonSax sax(*this, text, cursor);
    CountingIterator first(text.data(), &cursor), last(text.data() + text.size(), &cursor);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(first, last, &sax);
    } catch (const std::exception& e) {
        ok = false;
        // An exception bypasses the handler's own reporting, so whatever is still unset is filled
        // in here.
        if (error_message_.empty()) error_message_ = "invalid JSON: " + plain_message(e.what());
        if (error_line_ == 0) error_line_ = lines_before(text, cursor.consumed);
    }
    if (!ok) {
        // Drops the half-built tree. Without lines, line_of() answers 1.
        root_ = nlohmann::json();
        lines_.clear();
        places_.clear();
        if (error_line_ == 0) error_line_ = 1;
        if (error_message_.empty()) error_message_ = "invalid JSON";
    }
    return ok;
}

std::string LocatedJson::plain_message(std::string what) {
    // Keep the parser's own wording, without its exception tag and position prefix.
    if (what.rfind("[json.exception", 0) == 0)
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    if (what.rfind("parse error", 0) == 0)
        if (auto at = what.find(": "); at != std::string::npos) what = what.substr(at + 2);
    return what;
}

// Follows the same rule as current_line(), but counts in the text itself.
int LocatedJson::lines_before(std::string_view text, std::size_t consumed) {
    std::size_t end = consumed == 0 ? 0 : std::min(consumed - 1, text.size());
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n')) + 1;
}

int LocatedJson::find_place(int parent, const std::string& key) const {
    const auto it = places_.find(PlaceKey{parent, key});
    return it == places_.end() ? -1 : it->second;
}

int LocatedJson::line_of(const std::string& pointer) const {
    if (lines_.empty()) return 1;
    // Readers ask in document order, so the pointer shares most of its tokens with the last one:
    // start from the deepest place they share instead of from the top.
    const std::size_t shared = static_cast<std::size_t>(
        std::mismatch(pointer.begin(), pointer.end(), last_pointer_.begin(), last_pointer_.end()).first - pointer.begin());
    while (!last_steps_.empty()) {
        const std::size_t end = last_steps_.back().end;
        // A step is reused only if its token also ends here in the new pointer. After
        // "/root/name", a query for "/root/names" shares 10 characters, but an 's' follows, so
        // that step is dropped and the walk resumes after "/root".
        if (end <= shared && (end == pointer.size() || pointer[end] == '/')) break;
        last_steps_.pop_back();
    }
    int at = last_steps_.empty() ? 0 : last_steps_.back().place;
    std::size_t start = last_steps_.empty() ? 0 : last_steps_.back().end;
    std::string& token = token_;
    while (start < pointer.size()) {
        // Each token follows a '/'; "~1" stands for '/' and "~0" for '~'.
        std::size_t end = pointer.find('/', start + 1);
        if (end == std::string::npos) end = pointer.size();
        token.clear();
        for (std::size_t i = start + 1; i < end; ++i) {
            // One pass from left to right, so "~01" becomes "~1" and is not decoded again into
            // '/'.
            if (pointer[i] == '~' && i + 1 < end && (pointer[i + 1] == '0' || pointer[i + 1] == '1')) {
                token += pointer[i + 1] == '0' ? '~' : '/';
                ++i;
            } else {
                token += pointer[i];
            }
        }
        const int next = find_place(at, token);
        // at and start still describe the deepest ancestor found, whose line is returned.
        if (next < 0) break;
        at = next;
        start = end;
        last_steps_.push_back({end, at});
    }
    last_pointer_.assign(pointer, 0, start);  // only what was found can be shared
    return lines_[static_cast<std::size_t>(at)];
}

std::string LocatedJson::child_pointer(const std::string& parent, std::string_view key) {
    std::string out = parent;
    append_token(out, key);
    return out;
}

std::string LocatedJson::child_pointer(const std::string& parent, std::size_t index) {
    // Digits need no escaping, and enter_value() records elements under the same text.
    return parent + "/" + std::to_string(index);
}

}  // namespace engine
