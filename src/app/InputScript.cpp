/*
 * Parses a script of JSON lines into entries sorted by time and plays them into the input system.
 * load_file checks and reads the file, then load_text fills entries_ and errors_ and rewinds
 * next_. Each input_step hands the unscaled clock to play_until, which applies the entries that
 * have come due and moves next_ past them. next_ goes back only on a new load, so a clock that
 * steps backwards repeats nothing.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/InputSystem.h"

namespace app {
namespace {
bool Finite_Number(const nlohmann::json& j) { return j.is_number() && std::isfinite(j.get<double>()); }
}  // namespace

bool InputScript::load_file(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        engine::Log::error("input script: " + path + ": " + why);
        return false;
    };
    // Only a plain file: a folder reads as nothing and a device (/dev/zero) never ends.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) return fail("cannot read it: " + ec.message());
    if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read it");
    // One byte more than the limit, so that a file of exactly kMaxBytes can be told from a longer
    // one without reading the rest.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the stream's fail and end flags, so only bad() marks a
    // real read error here.
    if (in.bad()) return fail("cannot read it");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes) return fail("larger than " + std::to_string(kMaxBytes >> 20) + " MiB; a script that long is not one");
    // Malformed lines do not make the load fail; the caller finds them in errors().
    load_text(text, path);
    return true;
}

void InputScript::load_text(std::string_view text, const std::string& source) {
    entries_.clear();
    errors_.clear();
    next_ = 0;
    int number = 0;
    std::size_t pos = 0;
    // The <= lets a last line without a newline through. Text that ends in a newline yields one
    // more empty line, which is skipped as blank.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        // '\r' counts as blank, so files with Windows line ends work.
        const auto first = raw.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || raw[first] == '#') continue;

        auto fail = [&](const std::string& why) {
            errors_.push_back(source + ":" + std::to_string(number) + ": " + why);
            engine::Log::error("input script " + errors_.back() + " (line skipped)");
        };
        // The final false turns exceptions off: bad JSON comes back as a discarded value.
        nlohmann::json j = nlohmann::json::parse(raw.begin(), raw.end(), nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            fail("not a JSON object");
            continue;
        }
        Entry e;
        e.line = number;
        // contains() comes first because operator[] on this non-const object would insert a
        // missing key.
        if (!j.contains("t") || !Finite_Number(j["t"]) || j["t"].get<double>() < 0.0) {
            fail("\"t\" must be a number of seconds, 0 or more");
            continue;
        }
        e.t = j["t"].get<double>();
        bool any = false;
        if (j.contains("move")) {
            const auto& m = j["move"];
            if (!m.is_array() || m.size() != 2 || !Finite_Number(m[0]) || !Finite_Number(m[1])) {
                fail("\"move\" must be [x, y]");
                // One bad part drops the whole line: with "move":[0] and "jump":true together, the
                // jump is lost too.
                continue;
            }
            e.has_move = true;
            // Each axis is limited on its own: [2, -0.5] becomes (1, -0.5), and [1, 1] keeps its
            // length of about 1.41.
            e.move = glm::clamp(glm::vec2(m[0].get<float>(), m[1].get<float>()), glm::vec2(-1.0f), glm::vec2(1.0f));
            any = true;
        }
        if (j.contains("jump")) {
            if (!j["jump"].is_boolean()) {
                fail("\"jump\" must be true or false");
                continue;
            }
            e.has_jump = true;
            e.jump = j["jump"].get<bool>();
            any = true;
        }
        if (j.contains("click")) {
            if (!j["click"].is_string() || j["click"].get<std::string>().empty()) {
                fail("\"click\" must name a widget");
                continue;
            }
            e.click = j["click"].get<std::string>();
            any = true;
        }
        if (!any) {
            fail("nothing to do (expected \"move\", \"jump\" or \"click\")");
            continue;
        }
        entries_.push_back(std::move(e));
    }
    // Lines out of time order still play at their own time; equal times keep file order.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.t < b.t; });
}

void InputScript::play_until(double time) {
    // A small tolerance so that "t":1.5 lands in the frame whose clock reads 1.4999999.
    constexpr double kEpsilon = 1e-6;
    while (next_ < entries_.size() && entries_[next_].t <= time + kEpsilon) apply(entries_[next_++]);
}

void InputScript::input_step() { play_until(engine::Time::unscaled_time()); }

// Without an input system, move and jump are dropped but a click still goes out.
void InputScript::apply(const Entry& e) {
    auto* input = engine::InputSystem::current();
    if (e.has_move && input) input->script_move(e.move);
    if (e.has_jump && input) input->script_jump(e.jump);
    if (!e.click.empty()) {
        engine::Trace::event("click", {{"widget", e.click}});
        if (on_click_) on_click_(e.click);
        else engine::Log::info("input script: click ", e.click);
    }
}

}  // namespace app
