#pragma once
// What the timeline shows of events: each one a thin line at its time, and
// under the cursor the sentences of those drawn there.

#include <ctime>
#include <string>
#include <vector>

#include "LineEvent.h"

// The times to draw a line at, one per event with a readable time.
std::vector<std::time_t> EventTimes(const std::vector<TLineEvent> &AEvents);
// The sentences of the events within AWithin seconds of ATime, one a line in
// the order of time; empty for none.
std::string EventSentencesNear(const std::vector<TLineEvent> &AEvents, std::time_t ATime, std::time_t AWithin);
