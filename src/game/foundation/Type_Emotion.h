#pragma once

// Emoji bubble moods; selects the happy or the sad icons and effects of Data_Emoji.
enum class Type_Emotion : int {
    Happy = 0,
    Sad = 1,
};
