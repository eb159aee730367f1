#pragma once
// The envelope of a history's range in a few lines a person reads at a
// terminal: per direction how many captures gave SNR and bits, over how many
// tones, their usual level and the tone that swung the most. Every tone's
// range is in the JSON.

#include <string>

struct TToneEnvelope;

std::string EnvelopeSummary(const TToneEnvelope &AEnvelope);
