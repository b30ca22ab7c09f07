// `s10 save dump --traditional`: what the traditional-edition editors read
// beyond the common layout (formats/save/traditional_layout.h), by name.
#pragma once

#include "formats/save/traditional_image.h"
#include "s10/json.h"

namespace s10cli {

// Writes the key "Traditional": the header readings, then per table the
// readings of every record.
void DumpTraditionalReadings(JsonWriter& json, const formats::save::TraditionalImage& image);

}  // namespace s10cli
