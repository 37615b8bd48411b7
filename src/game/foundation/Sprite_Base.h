#pragma once

// A sprite asset the design data refers to; it carries no content of its own.
class Sprite_Base {};
