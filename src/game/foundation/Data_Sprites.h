#pragma once
#include <string>
#include <vector>

// A list of icons (sprite names).
class Data_Sprites {
public:
    std::vector<std::string> m_Icons;

    // "" when the list is empty.
    const std::string& Get_Icon(int id) const;
};
