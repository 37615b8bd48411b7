#pragma once
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Subsystem.h"

namespace app {

// A recorded or hand-written input for the player: one JSON object per line, played on the
// unscaled clock into the engine's input actions (a player's fingers go on while the game clock
// stands still: a script can resume from the pause screen or close an advertisement).
//   {"t":1.5,"move":[0,1]}   {"t":2,"jump":true}   {"t":2.2,"jump":false}   {"t":3,"click":"Btn_Play"}
// An entry applies in the first frame whose unscaled time reaches its "t". Blank lines and lines
// starting with '#' are skipped; a malformed line is reported with its number and skipped, the
// rest of the script still plays.
class InputScript : public engine::Subsystem {
public:
    struct Entry {
        double t = 0.0;
        bool has_move = false;
        glm::vec2 move{0.0f};
        bool has_jump = false;
        bool jump = false;
        std::string click;
        int line = 0;
    };

    // Longest script file read (a day of play is far less).
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // False, with the reason in error and the log, when the file cannot be read, is not a
    // regular file or is longer than kMaxBytes.
    bool load_file(const std::string& path, std::string* error = nullptr);
    void load_text(std::string_view text, const std::string& source = "input script");

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<std::string>& errors() const { return errors_; }
    bool finished() const { return next_ >= entries_.size(); }

    // Clicks on a named widget; until one is set they are logged.
    void set_click_handler(std::function<void(const std::string& widget)> fn) { on_click_ = std::move(fn); }

    // Applies every entry due by the given time.
    void play_until(double time);
    void input_step() override;

private:
    void apply(const Entry& e);

    std::vector<Entry> entries_;
    std::vector<std::string> errors_;
    std::size_t next_ = 0;
    std::function<void(const std::string&)> on_click_;
};

}  // namespace app
