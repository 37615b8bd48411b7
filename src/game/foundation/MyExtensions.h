#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <glm/glm.hpp>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Scheduler.h"

namespace engine {
class CameraRig;
class Collider;
class Material;
class MeshRenderer;
class ParticleSystem;
namespace ui {
class RectTransform;
}
}  // namespace engine

// Small static helpers every part of the game calls instead of touching the engine directly.
// Anything that takes a scene object, label or tween handle does nothing when it is absent or
// already destroyed. Label overloads accept any label type with set_text(std::string).
class MyExtensions {
public:
    // ---- activation and text ----
    static void Set_Active(engine::GameObject* obj, bool isActive);
    static void Set_Active(const engine::Ref<engine::GameObject>& obj, bool isActive) { Set_Active(obj.get(), isActive); }

    template <class Label, class Value>
    static void Set_Text(const engine::Ref<Label>& label, const Value& value) {
        if (Label* l = label.get()) l->set_text(to_text(value));
    }
    // World-space labels keep their old text when given an empty one.
    template <class Label>
    static void Set_Text_World(const engine::Ref<Label>& label, const std::string& value) {
        if (Label* l = label.get(); l && !value.empty()) l->set_text(value);
    }
    template <class Label>
    static void Set_Text_To_Time(const engine::Ref<Label>& label, int currentTime) {
        if (Label* l = label.get()) l->set_text(Time_Text(currentTime));
    }
    template <class Label>
    static void Set_Text_To_Time_Hour(const engine::Ref<Label>& label, int currentTime) {
        if (Label* l = label.get()) l->set_text(Time_Text_Hour(currentTime));
    }
    // The older label always shows minutes and seconds only.
    template <class Label>
    static void Set_Text_To_Time_Legacy(const engine::Ref<Label>& label, int currentTime) {
        if (Label* l = label.get()) l->set_text(Time_Text_Minutes(currentTime));
    }

    // "MM:SS" below an hour, "HH:MM:SS" from an hour on (hours without whole days).
    static std::string Time_Text(int seconds);
    static std::string Time_Text_Hour(int seconds);
    static std::string Time_Text_Minutes(int seconds);

    // ---- tweens ----
    // Stops without completing; absent handles and lists are ignored, lists are left as they are.
    static void Do_Kill(engine::Tween& tween);
    static void Do_Kill(std::vector<engine::Tween>* tweens);

    // ---- scene objects ----
    // Destroys every child, last first; they stay until the end of the frame.
    static void Destroy_All_Children(engine::Transform* transform);
    static void Destroy_All_Children(const engine::Ref<engine::Transform>& t) { Destroy_All_Children(t.get()); }
    // Strictly inside the rectangle with lower-left A and upper-right B.
    static bool Find_Point_In_Rectangle(glm::vec2 point_A, glm::vec2 point_B, glm::vec2 point_Check);

    // True when the collider is among those overlapping a 0.01-radius sphere at point, with the
    // default query (default layers, triggers included).
    static bool Check_Is_Point_Inside_Collider(const engine::Collider& collider, glm::vec3 point);

    // True when the pointer is over a UI element on layer 5.
    static bool Is_Pointer_Over_UI_Object();

    // ---- UI rectangle edges (each changes one offset and keeps the other) ----
    static void SetLeft(engine::ui::RectTransform* rect, float left);
    static void SetRight(engine::ui::RectTransform* rect, float right);
    static void SetTop(engine::ui::RectTransform* rect, float top);
    static void SetBottom(engine::ui::RectTransform* rect, float bottom);

    // input scaled by how much wider the screen is than the reference (no check for zero).
    static float Resize_By_Cam(float input, float defaultScreenWidth, float defaultScreenHeight);
    // Fits an orthographic camera made for a reference screen to the current one: its size
    // becomes defaultCameraOrthoGraphicSize / (screen aspect / reference aspect), so the visible
    // width stays the reference's. Nothing happens when a reference dimension is 0.
    static void Resize(engine::CameraRig& camera, float defaultCameraOrthoGraphicSize, float defaultScreenWidth,
                       float defaultScreenHeight);

    // ---- effects and materials ----
    // Shows or hides the effect's object; showing starts it, and with is_Auto_Hide hides it again
    // after its duration on the game clock.
    static void PLay_Effect(const engine::Ref<engine::ParticleSystem>& particles, bool is_Active, bool is_Auto_Hide);
    static void Play_Effect(const engine::Ref<engine::ParticleSystem>& particles);
    static void Update_Color_Materal(const std::shared_ptr<engine::Material>& material, engine::MeshRenderer& renderer,
                                     const glm::vec4& color, const std::string& key);

    // ---- stock animations ----
    static void Play_Anim_Click(engine::Transform* transform);
    static engine::Tween Play_Anim_Scale(engine::Transform* transform, float start, float end, float duration);
    static void Play_Anim_Collect(engine::Transform* transform, std::function<void()> action_Done = {});

    // ---- lists ----
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        auto& g = rng();
        std::size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> d(0, n - 1);
            const std::size_t k = d(g);
            --n;
            std::swap(list[k], list[n]);
        }
    }
    // Throws std::out_of_range for an index outside the list.
    template <class T>
    static void Move(std::vector<T>& list, int oldIndex, int newIndex) {
        if (oldIndex < 0 || oldIndex >= static_cast<int>(list.size()))
            throw std::out_of_range("Move: old index outside the list");
        T item = std::move(list[static_cast<std::size_t>(oldIndex)]);
        list.erase(list.begin() + oldIndex);
        const int at = oldIndex < newIndex ? newIndex - 1 : newIndex;
        if (at < 0 || at > static_cast<int>(list.size())) throw std::out_of_range("Move: new index outside the list");
        list.insert(list.begin() + at, std::move(item));
    }
    template <class T>
    static void Move_Item(std::vector<T>& list, const T& item, int newIndex) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        Move(list, static_cast<int>(it - list.begin()), newIndex);
    }
    // Index of the first live entry whose object is the given one's; -1 otherwise.
    template <class T>
    static int Check_Contain(const std::vector<engine::Ref<T>>& list, const T* item) {
        if (!item || list.empty()) return -1;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (T* e = list[i].get(); e && &e->game_object() == &item->game_object()) return static_cast<int>(i);
        return -1;
    }

    // ---- lists and text ----
    template <class T>
    static std::string Convert_ListInt_To_String(const std::vector<T>& list, const std::string& split) {
        std::string out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) out += split;
            out += to_text(list[i]);
        }
        return out;
    }
    static std::vector<std::string> Convert_String_To_ListInt(const std::string& input, const std::string& split);
    static std::vector<int> Convert_String_To_ListInt_V2(const std::string& input, const std::string& split);
    static void Add_String_To_ListInt(std::vector<int>& list, const std::string& value);

    // ---- colours ----
    static std::string ToHex(const glm::vec4& color);
    // Throws std::invalid_argument for fewer than six hex digits or a non-hex character.
    static glm::vec4 hexToColor(const std::string& hex);

    // ---- time stamps (signed 32-bit, from 1970-01-01, no zone conversion) ----
    static int Get_TimeStamp(const engine::DateTime& dateTime);
    static int Get_TimeStamp_Seconds(const engine::DateTime& dateTime) { return Get_TimeStamp(dateTime); }
    static int Get_TimeStamp_Not_Second(const engine::DateTime& dateTime);
    static int Get_TimeStamp_Day(const engine::DateTime& dateTime);
    static engine::DateTime TimeStamp_To_Date(int timeStamp);
    static int Get_Sub_Day(const engine::DateTime& dateTime1, const engine::DateTime& dateTime2);
    static int Get_Sub_Second(const engine::DateTime& dateTime1, const engine::DateTime& dateTime2);

    template <class V>
    static std::string to_text(const V& v) {
        if constexpr (std::is_convertible_v<V, std::string>) {
            return std::string(v);
        } else if constexpr (std::is_same_v<V, bool>) {
            return v ? "True" : "False";
        } else {
            std::ostringstream o;
            o << v;
            return o.str();
        }
    }

private:
    static std::mt19937& rng();
};
