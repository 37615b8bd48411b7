/*
 * Lends idle audio sources to sounds and takes them back by the clock. Play_Sound moves a source
 * from the waiting list to the playing list and appends its start time and clip length, so the
 * playing list and the two time lists must keep the same length and order. The update step reads
 * their front entries to end a sound, and each return restarts the countdown to Clear_Temp_Source.
 * Init_Audio_Source has to run first, since the pool is empty until then.
 */
#include "game/audio/Multi_Sound_Controller.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Scheduler.h"
#include "game/foundation/DataSaved.h"

namespace {
constexpr const char* kClear = "Clear_Temp_Source";
double now() { return engine::Time::unscaled_time(); }
}  // namespace

void Multi_Sound_Controller::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Multi_Sound_Controller>("Multi_Sound_Controller")
        .setter<std::string>("m_Clip",
                             [](Multi_Sound_Controller& m, const std::string& name) { m.m_Clip = engine::AudioSystem::clip(name); })
        .field("m_Min_Sound", &Multi_Sound_Controller::m_Min_Sound)
        .field("m_Max_Sound", &Multi_Sound_Controller::m_Max_Sound)
        .field("m_Volume", &Multi_Sound_Controller::m_Volume)
        .field("m_Time_Avoid_Spam", &Multi_Sound_Controller::m_Time_Avoid_Spam)
        .field("m_Is_On_Clear_Data", &Multi_Sound_Controller::m_Is_On_Clear_Data)
        .field("m_Time_Clear_Data", &Multi_Sound_Controller::m_Time_Clear_Data);
}

engine::AudioSource& Multi_Sound_Controller::New_Source() {
    auto& source = game_object().add_component<engine::AudioSource>();
    source.set_volume(m_Volume);
    return source;
}

// Cancelling by the same name leaves one pending trim, so a busy pool keeps putting it off: with a
// delay of 5 seconds, returns at 0 and 3 give one trim at 8. Without a scheduler no trim is set.
void Multi_Sound_Controller::Schedule_Clear() {
    engine::Scheduler* s = engine::Scheduler::current();
    if (!s) return;
    s->cancel_invoke(*this, kClear);
    s->invoke(*this, kClear, m_Time_Clear_Data, [this] { Clear_Temp_Source(); });
}

void Multi_Sound_Controller::Init_Audio_Source() {
    m_Is_Timing_Spam = false;
    m_Time_Start_Playing.clear();
    m_Time_End_Playing.clear();
    m_All_Audio_Waiting.clear();
    m_All_Audio_Playing.clear();
    for (int i = 0; i < m_Min_Sound; ++i) m_All_Audio_Waiting.push_back(&New_Source());
    if (m_Is_On_Clear_Data) Schedule_Clear();
}

void Multi_Sound_Controller::Play_Sound(bool is_Force_Spam, std::shared_ptr<const engine::AudioClip> clip) {
    if (!DataSaved::Get_Status_Setting(Type_Setting::Sound)) return;
    if (!is_Force_Spam && m_Is_Timing_Spam) return;
    // The window opens before a source is sought, so a request that stays silent for want of a
    // source or a clip also blocks the unforced ones after it.
    m_Is_Timing_Spam = true;
    m_Time_Start_Spam = now();

    if (m_All_Audio_Waiting.empty()) {
        // Starved: grow by one for the next request; this one is not played.
        const std::size_t total = m_All_Audio_Waiting.size() + m_All_Audio_Playing.size();
        // A negative limit counts as 0; cast straight to an unsigned type it would turn into a
        // huge one.
        if (total < static_cast<std::size_t>(std::max(m_Max_Sound, 0))) m_All_Audio_Waiting.push_back(&New_Source());
        return;
    }
    if (!clip) clip = m_Clip;
    if (!clip) return;
    engine::AudioSource* source = m_All_Audio_Waiting.back();
    m_All_Audio_Waiting.pop_back();
    source->set_clip(clip);
    source->set_loop(false);
    source->play();
    m_All_Audio_Playing.push_back(source);
    m_Time_Start_Playing.push_back(now());
    m_Time_End_Playing.push_back(clip->length());
}

void Multi_Sound_Controller::update() {
    if (m_Is_Timing_Spam && now() - m_Time_Start_Spam > m_Time_Avoid_Spam) m_Is_Timing_Spam = false;
    // Only the front entry is tested, so a 0.5 second clip started just after a 3 second clip is
    // handed back one frame after the long one.
    if (!m_Time_Start_Playing.empty() && !m_Time_End_Playing.empty() &&
        m_Time_End_Playing.front() <= now() - m_Time_Start_Playing.front()) {
        Update_Status_Waiting();
        m_Time_Start_Playing.erase(m_Time_Start_Playing.begin());
        m_Time_End_Playing.erase(m_Time_End_Playing.begin());
    }
}

// Moves just the source; update erases the matching times right after, which keeps the lists in
// step.
void Multi_Sound_Controller::Update_Status_Waiting() {
    if (!m_All_Audio_Playing.empty()) {
        m_All_Audio_Waiting.push_back(m_All_Audio_Playing.front());
        m_All_Audio_Playing.erase(m_All_Audio_Playing.begin());
    }
    Schedule_Clear();
}

void Multi_Sound_Controller::Clear_Temp_Source() {
    // With m_Min_Sound at 1 and four idle sources, three are destroyed, taken from the back. Busy
    // sources are not touched.
    const auto keep = static_cast<std::size_t>(std::max(m_Min_Sound, 0));
    while (m_All_Audio_Waiting.size() > keep) {
        scene().destroy(m_All_Audio_Waiting.back());
        m_All_Audio_Waiting.pop_back();
    }
}
