#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

// Eased progress for t in [0, 1]; every curve gives 0 at 0 and 1 at 1.
float evaluate_ease(Ease ease, float t);

}  // namespace engine
