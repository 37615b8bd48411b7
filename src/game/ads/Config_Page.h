#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/ModelAdmob.h"

// Reads the advertising configuration out of the page the configuration address returns: the
// JSON object between the first and the last "||||" (markers in the middle belong to the text),
// whatever prose surrounds it. A pure function over the bytes, so any page can be tried on it.
//
// Reading rules: keys the record does not have are ignored; a key left out stays 0 (or empty);
// a value of the wrong type (a string for a number, a fraction, a number out of the 32-bit
// range) counts as left out and is named in the warnings.
class Config_Page {
public:
    enum class Outcome {
        Ok,            // a record was read
        No_Marker,     // the page has no "||||"
        No_Record,     // the text between the markers is empty or null
        Error,         // one marker only, or the text is not a JSON object
    };
    struct Result {
        Outcome outcome = Outcome::Error;
        ModelAdmob model;                   // meaningful when Ok
        std::string error;                  // what went wrong, for the log
        std::vector<std::string> warnings;  // values that were dropped
    };

    static constexpr std::string_view kMarker = "||||";

    static Result Parse(std::string_view body);
};
