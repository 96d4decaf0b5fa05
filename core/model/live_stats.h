#pragma once

// Two counters for long streaming runs: revolutions the engine completed and revolutions the
// distance display painted (a paint counts once per newly arrived revolution). When the
// environment variable FIELDMARK_STATS_FILE names a file, the program writes both there at
// exit as "revolutions-received N" and "revolutions-drawn N" lines; otherwise they cost two
// increments and nothing else.
class LiveStats
{
public:
    static void revolutionReceived();
    static void revolutionPainted();

    static long long received();
    static long long drawn();

    // Writes the counters to the file named by FIELDMARK_STATS_FILE, if set. False only when
    // the file was named and could not be written.
    static bool writeFileFromEnvironment();
};
