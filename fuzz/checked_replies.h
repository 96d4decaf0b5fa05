#pragma once

// The replies that carry a CRC, with their whole lengths: what the fuzzers seal or forge.

#include "protocol/frames.h"

struct CheckedReply
{
    const char *tag;
    int length;
};

inline constexpr CheckedReply CheckedReplies[] = {
    {Tag::Reboot, FrameLength::Result},
    {Tag::ProductInfo, FrameLength::ProductInfo},
    {Tag::ReadArea, FrameLength::Area},
    {Tag::WriteArea, FrameLength::Result},
    {Tag::ReadParameters, FrameLength::Parameters},
    {Tag::WriteParameters, FrameLength::Result},
    {Tag::ReadCases, FrameLength::Cases},
    {Tag::WriteCases, FrameLength::Result},
    {Tag::Simulation, FrameLength::SimulationReply},
};
