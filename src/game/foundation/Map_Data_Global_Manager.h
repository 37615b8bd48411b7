#pragma once
#include "game/foundation/SingletonAllScene.h"

// A run-long marker object the scene setup expects to find; it has no behaviour of its own.
class Map_Data_Global_Manager : public SingletonAllScene<Map_Data_Global_Manager> {};
