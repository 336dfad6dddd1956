/*
 * Keeps named usage records, each with a flag, a counter and a running total, and carries them
 * from run to run in um.ini under the user root. Construction makes the id file if it is absent
 * and loads the saved records. The setters and the loader go through Record, which merges by name.
 * Close adds the run time, saves and then empties the list, so it belongs at the end of a session.
 */
#include "app/APP_UsageMetrics.h"

#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/NumberConversion.h"
#include "engine/TextFunctions.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/RuntimeRandom.h"

namespace
{
constexpr std::size_t kMaxValueLength = 511;
constexpr std::size_t kMaxWrittenValue = 255;

} // namespace

APP_UsageMetrics::APP_UsageMetrics() : APP_UsageMetrics(DefaultUserRoot()) {}

APP_UsageMetrics::APP_UsageMetrics(const std::string& userRoot) : root_(userRoot)
{
    // Written with a doubled separator, as it always was; the folder is the same. Made once
    // and kept: nothing in the game reads the id back.
    const std::string idFile = root_ + "//met.ini";
    if (!FileExists(idFile))
    {
        std::string id;
        for (int i = 0; i < 10; ++i)
        {
            // Taking the remainder by 9 means the digit 9 never appears in the id.
            id += std::to_string(platform::RuntimeRandom() % 9);
        }
        platform::WriteFileAtomically(idFile, "[data]\nid = " + id + "\n\n");
    }
    Load();
}

// The pointer stays good while further records are added, since each record is its own heap
// object, but not past Close.
const APP_UsageMetrics::Metric* APP_UsageMetrics::Find(const std::string& name) const
{
    for (const auto& metric : metrics_)
    {
        if (metric->name == name)
        {
            return metric.get();
        }
    }
    return nullptr;
}

void APP_UsageMetrics::SetFlag(const std::string& name, bool flag)
{
    Record(name, flag, 0, 0.0f);
}
void APP_UsageMetrics::AddCount(const std::string& name, int n)
{
    Record(name, false, n, 0.0f);
}
void APP_UsageMetrics::AddValue(const std::string& name, float amount)
{
    Record(name, false, 0, amount);
}

int APP_UsageMetrics::GetCount(const std::string& name) const
{
    const Metric* metric = Find(name);
    if (metric == nullptr)
    {
        return 0;
    }
    // A set flag counts as 1 whatever the counter holds; without it a negative counter reads as 0.
    if (metric->flag)
    {
        return 1;
    }
    return metric->counter > 0 ? metric->counter : 0;
}

bool APP_UsageMetrics::GetFlag(const std::string& name) const
{
    const Metric* metric = Find(name);
    return metric != nullptr && metric->flag;
}

// Count and amount add to an existing record, but the flag replaces the old one: AddCount or
// AddValue on a name leaves its flag false.
void APP_UsageMetrics::Record(const std::string& name, bool flag, int n, float amount)
{
    for (auto& metric : metrics_)
    {
        if (metric->name == name)
        {
            // Wraps instead of overflowing on an absurd count from a hand-edited file.
            metric->counter =
                static_cast<int>(static_cast<unsigned>(metric->counter) + static_cast<unsigned>(n));
            metric->flag = flag;
            metric->total += amount;
            return;
        }
    }
    auto metric = std::make_unique<Metric>();
    metric->total = amount;
    metric->flag = flag;
    metric->counter = n;
    metric->name = name;
    metrics_.push_back(std::move(metric));
}

void APP_UsageMetrics::Load()
{
    GIniSection data;
    data.Load(root_ + "/um.ini", "d");
    std::string value;
    // The keys play no part and records merge by name: two lines for one name with counters 2 and
    // 3 give 5, with the flag of the later line.
    while (data.NextValue(value))
    {
        if (value.size() > kMaxValueLength)
        {
            value.resize(kMaxValueLength);
        }
        GTokenizer fields;
        fields.Init(value);
        std::string name = fields.NextToken();
        bool flag = fields.NextInt() != 0;
        int counter = fields.NextInt();
        float total = fields.NextFloat();
        Record(name, flag, counter, total);
    }
}

void APP_UsageMetrics::Save()
{
    std::string text = "[d]\n";
    int key = 0;
    for (const auto& metric : metrics_)
    {
        // A record named jumps with no flag, count 3 and total 1.5 becomes jumps,0,3,1.50, in the
        // field order Load reads back.
        std::string value = metric->name + "," + (metric->flag ? "1" : "0") + "," +
                            std::to_string(metric->counter) + "," +
                            FormatText("%.2f", static_cast<double>(metric->total));
        if (value.size() > kMaxWrittenValue)
        {
            value.resize(kMaxWrittenValue);
        }
        text += std::to_string(key++) + " = " + value + "\n";
    }
    text += "\n";
    // Counters that can't be kept are not worth a message.
    platform::WriteFileAtomically(root_ + "/um.ini", text);
}

void APP_UsageMetrics::Close()
{
    // Milliseconds become seconds, so a run of 90,000 ms adds 90 to the total loaded from earlier
    // runs.
    const float now = static_cast<float>(platform::MillisecondClock());
    AddValue("runtime", (now - startTime_) / 1000.0f);
    Save();
    metrics_.clear();
}

APP_UsageMetrics& GetUsageMetrics()
{
    static APP_UsageMetrics metrics;
    return metrics;
}
