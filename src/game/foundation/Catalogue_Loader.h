#pragma once
#include <string>
#include <vector>

class Data_Manager;

// Fills Data_Manager's assets from the catalogue files of a content folder:
//   effects.json         {"m_Pref_All_Effect_Refereces": ["<template>", ...]}    by Type_Effect
//   skins.json           {"m_Prefap_Skin_Character": ["<template>", ...]}        by Type_Skin_Character
//   emoji.json           {"m_Pref_Canvas_Emoji": "<template>", "m_Icon_Emoji_Happy": ["<sprite>", ...],
//                         "m_Icon_Emoji_Sad": [...], "m_Effect_Emoji_Happy": ["<template>", ...],
//                         "m_Effect_Emoji_Sad": [...]}
//   sprites.json         {"m_Icons": ["<sprite>", ...]}
//   tile_materials.json  {"m_Mat_Tile_Bridge": [{"name": "...", "color": [r, g, b, a]}, ...]} by Status_Button
// A missing or broken file leaves its asset empty; every problem is logged with the file and field
// and returned.
class Catalogue_Loader {
public:
    static std::vector<std::string> Load(Data_Manager& manager, const std::string& catalogue_dir);
};
