#pragma once

// Sound identifiers; the value is also the index into the sound controller's clip table.
enum class Type_Sound : int {
    Music = 0,  // the home screen's music
    Play = 1,
    Click = 2,
    Jump = 3,
    Character_Step_1 = 4,
    Character_Step_2 = 5,
    Character_Run = 6,  // a footstep request: plays step 1 or 2
    Die = 7,            // a death-cry request: plays die 1 or 2
    Die_1 = 8,
    Die_2 = 9,
    Win = 10,
    Character_Hit = 11,
    Music_Race = 12,  // the race's music, from Play until the player goes home
};
