#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class ComponentRegistry;
}

// A pool of one-shot sound sources on its own scene object, so that sounds may overlap.
//
// A request takes the most recently returned idle source, plays the clip once on it and moves it
// to the busy list; the per-frame step hands back at most one busy source per frame, always the
// oldest, once its clip has run out. A request that finds no idle source only adds one (up to
// m_Max_Sound in all): the new source serves the next request. Accepted requests open an
// anti-repeat window of m_Time_Avoid_Spam seconds during which unforced requests are ignored,
// which keeps rapid repeats (footsteps, double clicks) from piling up. m_Time_Clear_Data seconds
// after the last return, idle sources beyond the first m_Min_Sound are destroyed.
//
// Times are the engine's unscaled time (a paused game still lets sounds finish); the trim is a
// call by name on the game clock. With the sound setting off a request changes nothing at all.
class Multi_Sound_Controller : public engine::Component {
public:
    std::shared_ptr<const engine::AudioClip> m_Clip;  // played when a request carries none
    int m_Min_Sound = 1;              // sources made at start, and idle sources kept by a trim
    int m_Max_Sound = 10;             // limit on idle plus busy sources when the pool grows
    float m_Volume = 1.0f;            // volume of every source the pool makes, 0..1
    float m_Time_Avoid_Spam = 0.1f;   // anti-repeat window, seconds
    bool m_Is_On_Clear_Data = true;   // schedule a trim right at start
    float m_Time_Clear_Data = 5.0f;   // delay of a trim, seconds

    // Templates set the seven design fields; m_Clip by the name of a clip in the sound folder.
    static void Register_Type(engine::ComponentRegistry& registry);

    void Play_Sound(bool is_Force_Spam, std::shared_ptr<const engine::AudioClip> clip);
    void Init_Audio_Source();
    void Update_Status_Waiting();
    void Clear_Temp_Source();
    void Reset_Time_Spam() { m_Is_Timing_Spam = false; }

    const std::vector<engine::AudioSource*>& Get_All_Audio_Waiting() const { return m_All_Audio_Waiting; }
    const std::vector<engine::AudioSource*>& Get_All_Audio_Playing() const { return m_All_Audio_Playing; }
    bool Get_Is_Timing_Spam() const { return m_Is_Timing_Spam; }

    std::string type_name() const override { return "Multi_Sound_Controller"; }

protected:
    void start() override { Init_Audio_Source(); }
    void update() override;

private:
    engine::AudioSource& New_Source();
    void Schedule_Clear();

    std::vector<engine::AudioSource*> m_All_Audio_Waiting;  // idle; the last is used first
    std::vector<engine::AudioSource*> m_All_Audio_Playing;  // busy, oldest first
    std::vector<double> m_Time_Start_Playing;               // start of each busy source
    std::vector<double> m_Time_End_Playing;                 // clip length of each (a duration)
    bool m_Is_Timing_Spam = false;
    double m_Time_Start_Spam = 0.0;
};
