#pragma once
#include <optional>
#include <string>
#include <string_view>

// One online challenge as the challenge list holds it: one "##" line of the local list
// file or of the server's list answer.
//   ##,id,sender,recipient,"taunt",flag,victories,acceptances,difficulty,enjoyment,"map",
//   20yy-m-d,"race",parent id
class SIM_ChallengeRecord
{
public:
    static constexpr int kFieldCount = 14;
    static constexpr int kNotTested = 2;
    static constexpr int kNoLocalFile = 1;
    static constexpr int kLocalFile = 0;

    SIM_ChallengeRecord() = default;
    // Parses one list line; empty when it is not a whole list line: no "##" marker, not 14
    // fields, an id that is not 1 to 12 digits, a parent that is neither empty nor such an
    // id, a stray quote or a number that does not read. What the format cannot carry back
    // (a quote or line break in a text) never becomes a record.
    static std::optional<SIM_ChallengeRecord> Parse(std::string_view line);

    // The record as one line, line break included.
    std::string FormatLine() const;
    // Takes the counters (acceptances, victories, flag, ratings) of a fresh copy of the same
    // challenge; the other fields stay as they were.
    void CopyCounters(const SIM_ChallengeRecord& from);
    // Whether the challenge's file (the server's path for it, empty when there is no user
    // folder) exists; tested once and remembered.
    bool HasLocalFile(const std::string& path);

    std::string sender;
    std::string recipient;
    std::string taunt;
    std::string race;
    int day = 0;
    int month = 0;
    int year = 0; // the digits after "20"
    int acceptances = 0;
    int victories = 0;
    bool flag = false;
    std::string id;
    std::string parentId;
    float difficultyRating = 0.0f;
    float enjoymentRating = 0.0f;
    std::string map;
    int localFileState = kNotTested;
};
