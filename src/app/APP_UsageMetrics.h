#pragma once
#include <memory>
#include <string>
#include <vector>

// Local counters of what the player has done, which screens consult to decide on hints.
// Kept in um.ini in the user root and sent nowhere.
class APP_UsageMetrics
{
public:
    struct Metric
    {
        float total = 0.0f;
        bool flag = false;
        int counter = 0;
        std::string name;
    };

    APP_UsageMetrics();
    explicit APP_UsageMetrics(const std::string& userRoot);
    virtual ~APP_UsageMetrics() = default;

    void SetFlag(const std::string& name, bool flag);
    void AddCount(const std::string& name, int n);
    void AddValue(const std::string& name, float amount);
    // 1 when the flag is set, else the counter when above 0, else 0.
    int GetCount(const std::string& name) const;
    bool GetFlag(const std::string& name) const;
    void Record(const std::string& name, bool flag, int n, float amount);
    void Load();
    void Save();
    // At shutdown: adds the run time in seconds, saves and frees the metrics.
    void Close();

    void SetStartTime(float milliseconds) { startTime_ = milliseconds; }

private:
    const Metric* Find(const std::string& name) const;

    std::vector<std::unique_ptr<Metric>> metrics_;
    float startTime_ = 0.0f;
    std::string root_;
};

APP_UsageMetrics& GetUsageMetrics();
