#pragma once
#include <utility>

// Emoji bubble moods; selects the happy or the sad icons and effects of Data_Emoji.
enum class Type_Emotion : int {
    Happy = 0,
    Sad = 1,
};

// The names templates write for each value; registered by the module's type list.
inline constexpr std::pair<const char*, Type_Emotion> kType_Emotion_Names[] = {
    {"Happy", Type_Emotion::Happy}, {"Sad", Type_Emotion::Sad}
};
