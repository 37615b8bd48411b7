#pragma once

// A colour asset the design data refers to; it carries no content of its own.
class Data_Colors {};
