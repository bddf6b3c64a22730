#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/AdProvider.h"

// An advertising SDK that a script plays: nothing loads, opens or pays until told. Each event
// reaches the advert's subscriber on a thread of its own, as a phone's SDK delivers it, and
// the call returns once it has been handled. Only the newest advert is played.
class ScriptedAdProvider : public AdProvider {
public:
    enum class AdState { None, Loading, Loaded, Failed, Showing, Closed };

    struct Status {
        std::string appId;  // empty until initialised
        int loads = 0;
        AdState state = AdState::None;
        std::map<std::string, std::string> lastExtras;
    };

    ScriptedAdProvider();
    ~ScriptedAdProvider() override;

    void Initialize(const std::string& appId) override;
    void SetiOSAppPauseOnBackground(bool pause) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

    // The newest advert's events; each throws std::logic_error when that advert cannot raise it
    // now (no load in flight, no video showing).
    void LoadOk();
    void LoadFail(const std::string& message);
    void Earn();
    void Close();

    Status Describe() const;
    // The request of every load so far, oldest first.
    const std::vector<AdRequest>& Requests() const { return requests; }

    class Ad;

private:
    friend class Ad;
    Ad& Newest(AdState expected, const char* event) const;

    Ad* newest = nullptr;
    std::string appId;
    std::vector<AdRequest> requests;
};

const char* ToString(ScriptedAdProvider::AdState state);
