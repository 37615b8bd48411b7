/*
 * Helpers for game code: switching and destroying objects, short tween animations, time text,
 * parsing of numbers and colours, and day arithmetic. The animations capture a Ref to their target
 * and test it in later callbacks, because the target may be gone before a tween ends. The integer
 * parsers share read_int, and splitting goes through cut. The random generator is the one piece of
 * state kept between calls here.
 */
#include "game/foundation/MyExtensions.h"

#include <cstdio>
#include <exception>
#include <random>
#include <stdexcept>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

// Seeded from std::random_device, so the order is not meant to repeat between runs. It is returned
// by reference so that every draw advances the same sequence.
std::mt19937& MyExtensions::rng() {
    // Time-seeded on first use, shared by every shuffle.
    static std::mt19937 g(std::random_device{}());
    return g;
}

void MyExtensions::Set_Active(engine::GameObject* obj, bool isActive) {
    if (!obj || obj->is_destroy_requested()) return;
    try {
        obj->set_active(isActive);
    } catch (...) {
        // A failing hook must not break the caller's flow; it is reported.
        engine::Log::error("MyExtensions::Set_Active('" + obj->name() + "') failed: " + engine::current_exception_text());
    }
}

// Pads to two digits but does not shorten: 5 gives "05" and 123 gives "123".
static std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Hours appear only from 3600 on: 3599 gives "59:59" and 3600 gives "01:00:00".
std::string MyExtensions::Time_Text(int s) {
    if (s >= 3600) return Time_Text_Hour(s);
    return two(s / 60) + ":" + two(s % 60);
}

// Whole days are dropped: 90061 seconds, which is 25 hours, 1 minute and 1 second, gives
// "01:01:01".
std::string MyExtensions::Time_Text_Hour(int s) { return two((s / 3600) % 24) + ":" + two((s / 60) % 60) + ":" + two(s % 60); }

// Whole hours are dropped: 3661 gives "01:01".
std::string MyExtensions::Time_Text_Minutes(int s) { return two((s / 60) % 60) + ":" + two(s % 60); }

void MyExtensions::Do_Kill(engine::Tween& tween) { tween.kill(false); }

void MyExtensions::Do_Kill(std::vector<engine::Tween>* tweens) {
    if (!tweens) return;
    for (auto& t : *tweens) t.kill(false);
}

void MyExtensions::Destroy_All_Children(engine::Transform* transform) {
    if (!transform || transform->game_object().is_destroy_requested()) return;
    // A copy of the list, so the loop does not depend on what destroying a child does to the
    // original.
    const auto children = transform->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        transform->game_object().scene().destroy(&(*it)->game_object());
}

// Expects a to be the lower corner and b the upper one; swapped corners match nothing. Points on
// the edge are outside: with (0,0) and (2,2), (2,1) fails.
bool MyExtensions::Find_Point_In_Rectangle(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return a.x < p.x && p.x < b.x && a.y < p.y && p.y < b.y;
}

// Grows to 1.1 and returns to 1 in a quarter of a second, ending at scale 1 whatever the scale was
// before.
void MyExtensions::Play_Anim_Click(engine::Transform* transform) {
    if (!transform) return;
    engine::Ref<engine::Transform> t(transform);
    engine::tweens::scale(*transform, 1.1f, 0.125f).set_ease(engine::Ease::Linear).on_complete([t] {
        if (t) engine::tweens::scale(*t.get(), 1.0f, 0.125f);
    });
}

// With a null transform the tween is still returned, so callers can chain on it, but it has no
// owner and changes nothing.
engine::Tween MyExtensions::Play_Anim_Scale(engine::Transform* transform, float start, float end, float duration) {
    engine::Ref<engine::Transform> t(transform);
    auto tw = engine::tweens::value(start, end, duration, [t](float v) {
        if (t) t->set_local_scale(glm::vec3(v));
    });
    if (transform) tw.set_owner(transform->game_object());
    return tw;
}

// Runs one second in three stages: the scale goes 0, 1.1, 1, 0 while the height rises 0, 0.325,
// 0.55, 0.65. Only the move tweens start the next stage; each scale tween has the same duration
// and runs beside them. action_Done is not called for a null transform, or when the transform is
// gone at the end of the first or second stage.
void MyExtensions::Play_Anim_Collect(engine::Transform* transform, std::function<void()> action_Done) {
    if (!transform) return;
    engine::Ref<engine::Transform> t(transform);
    transform->set_local_position(glm::vec3(0.0f));
    transform->set_local_scale(glm::vec3(0.0f));
    Play_Anim_Scale(transform, 0.0f, 1.1f, 0.5f);
    engine::tweens::move_local(*transform, {0.0f, 0.325f, 0.0f}, 0.5f)
        .set_ease(engine::Ease::Linear)
        .on_complete([t, action_Done] {
            if (!t) return;
            Play_Anim_Scale(t.get(), 1.1f, 1.0f, 0.25f);
            engine::tweens::move_local(*t.get(), {0.0f, 0.55f, 0.0f}, 0.25f)
                .set_ease(engine::Ease::Linear)
                .on_complete([t, action_Done] {
                    if (!t) return;
                    Play_Anim_Scale(t.get(), 1.0f, 0.0f, 0.25f);
                    engine::tweens::move_local(*t.get(), {0.0f, 0.65f, 0.0f}, 0.25f)
                        .set_ease(engine::Ease::Linear)
                        .on_complete([action_Done] {
                            if (action_Done) action_Done();
                        });
                });
        });
}

// Empty input gives no pieces, and input without the separator comes back whole. Neighbouring
// separators leave empty pieces: "1,,2" gives "1", "" and "2".
static std::vector<std::string> cut(const std::string& input, const std::string& split) {
    std::vector<std::string> out;
    if (input.empty()) return out;
    if (split.empty() || input.find(split) == std::string::npos) {
        out.push_back(input);
        return out;
    }
    const char sep = split[0];
    std::string piece;
    for (char c : input) {
        if (c == sep) {
            out.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    out.push_back(piece);
    return out;
}

static bool read_int(const std::string& s, int& out) {
    // Like a strict decimal parse: optional sign, digits, surrounding blanks allowed.
    std::size_t i = 0, n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    while (n > i && (s[n - 1] == ' ' || s[n - 1] == '\t')) --n;
    if (i == n) return false;
    std::size_t pos = 0;
    const std::string core = s.substr(i, n - i);
    try {
        const long v = std::stol(core, &pos, 10);
        // pos must reach the end, or "12a" would be read as 12. The range test is needed where
        // long is wider than 32 bits. On failure out is left untouched.
        if (pos != core.size() || v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int>(v);
        return true;
    } catch (const std::logic_error&) {  // std::stol: not a number, or out of range
        return false;
    }
}

// The pieces stay text here; the V2 method below converts them.
std::vector<std::string> MyExtensions::Convert_String_To_ListInt(const std::string& input, const std::string& split) {
    return cut(input, split);
}

std::vector<int> MyExtensions::Convert_String_To_ListInt_V2(const std::string& input, const std::string& split) {
    std::vector<int> out;
    for (const auto& piece : cut(input, split)) {
        int v;
        // Pieces that are not integers are dropped, so positions can shift: "4,x,6" gives 4 and 6.
        if (read_int(piece, v)) out.push_back(v);
    }
    return out;
}

// Takes a single number, not a list. Empty text is skipped silently, while other unreadable text
// is logged and leaves the list unchanged.
void MyExtensions::Add_String_To_ListInt(std::vector<int>& list, const std::string& value) {
    if (value.empty()) return;
    int v;
    if (read_int(value, v)) {
        list.push_back(v);
        return;
    }
    engine::Log::info("value = ", value, " | ", "input string was not in a correct format");
}

// Components are clamped, then rounded: 0.5 becomes 127.5, then 128, written "80". Alpha comes
// last, in the order hexToColor reads.
std::string MyExtensions::ToHex(const glm::vec4& c) {
    auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// Drops "0x" and '#' wherever they stand, then reads two digits per component: "#FF8000" gives red
// 1, green 128/255, blue 0 and alpha 1. Throws std::invalid_argument on short input or on a bad
// digit in a pair it reads.
glm::vec4 MyExtensions::hexToColor(const std::string& input) {
    std::string hex;
    for (std::size_t i = 0; i < input.size();) {
        if (input.compare(i, 2, "0x") == 0) {
            i += 2;
        } else if (input[i] == '#') {
            ++i;
        } else {
            hex += input[i++];
        }
    }
    if (hex.size() < 6) throw std::invalid_argument("hexToColor: fewer than six hex digits in '" + input + "'");
    auto byte = [&](std::size_t at) {
        int v = 0;
        for (std::size_t k = at; k < at + 2; ++k) {
            const char c = hex[k];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else throw std::invalid_argument("hexToColor: not a hex digit in '" + input + "'");
            v = v * 16 + d;
        }
        return v / 255.0f;
    };
    // Alpha is read only from exactly eight digits; any other accepted length gives 1 and its
    // extra digits are ignored.
    const float a = hex.size() == 8 ? byte(6) : 1.0f;
    return {byte(0), byte(2), byte(4), a};
}

int MyExtensions::Get_TimeStamp(const engine::DateTime& d) { return static_cast<int>(d.seconds_since_epoch()); }

int MyExtensions::Get_TimeStamp_Not_Second(const engine::DateTime& d) {
    engine::DateTime midnight = d;
    // Clearing the time on a copy gives all moments of one date the same stamp.
    midnight.hour = midnight.minute = midnight.second = 0;
    return static_cast<int>(midnight.seconds_since_epoch());
}

int MyExtensions::Get_TimeStamp_Day(const engine::DateTime& d) {
    const auto s = d.seconds_since_epoch();
    // 90000 seconds is day 1 and -90000 is day -1, while -10 falls in day 0.
    return static_cast<int>(s >= 0 ? s / 86400 : -((-s) / 86400));  // cut toward zero
}

engine::DateTime MyExtensions::TimeStamp_To_Date(int t) { return engine::DateTime::from_seconds_since_epoch(t, true); }

// Compares day numbers, not elapsed time: stamps 86401 and 86399 are two seconds apart but give 1.
// The result is negative when a falls on an earlier day.
int MyExtensions::Get_Sub_Day(const engine::DateTime& a, const engine::DateTime& b) {
    return Get_TimeStamp_Day(a) - Get_TimeStamp_Day(b);
}

int MyExtensions::Get_Sub_Second(const engine::DateTime& a, const engine::DateTime& b) {
    return Get_TimeStamp_Seconds(a) - Get_TimeStamp_Seconds(b);
}
