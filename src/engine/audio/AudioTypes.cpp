/*
 * Gathers the audio module's template registrations behind one call.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void register_audio_types(ComponentRegistry& registry) {
    AudioSource::register_type(registry);
}

}  // namespace engine
