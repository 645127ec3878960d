#pragma once
// Read first: the game's door to the analytics, crash-reporting and remote configuration kit.
//  - Ready once the kit's dependency check has answered, whatever the answer.
//  - Every logger goes through SafeLogEvent, which drops events until the kit is initialised
//    and never lets a failure of the kit reach the caller.
//  - The remote version check runs once, right after a successful start, and always ends:
//    HasCheckedForUpdate turns true, and when there is a result it is kept in
//    LastRemoteCheckedEvt and then triggered as AppUpdateRequiredEvent on the context's bus.
#include "game/core/system/BaseService.h"
#include "game/core/system/IEvent.h"
#include "kits/analytics/AnalyticsTypes.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonReader;
}
namespace kits::analytics {
class AnalyticsKit;
}

namespace Tessarin::Corvantine::Core::Services {

class FirebaseManagerService : public System::BaseService {
public:
    struct QXEvents {
        static constexpr const char* StartTutorialScreen = "start_tutorial_screen";
        static constexpr const char* EndTutorialScreen = "end_tutorial_screen";
        static constexpr const char* StartTask = "start_task";
        static constexpr const char* StartLive = "start_live";
        static constexpr const char* EndLive = "end_live";
        static constexpr const char* StartMiniTask = "start_mini_task";
        static constexpr const char* ShopBuyItem = "shop_buy_item";
        static constexpr const char* ShopBuyIap = "shop_buy_iap";
        static constexpr const char* RequestAds = "request_ads";
        static constexpr const char* CompleteAds = "complete_ads";
    };
    struct QXParams {
        static constexpr const char* TutorialPhase = "tutorial_phase";
        static constexpr const char* TaskName = "task_name";
        static constexpr const char* CityName = "city_name";
        static constexpr const char* StageNumber = "stage_number";
        static constexpr const char* CNum = "c_num";
        static constexpr const char* BNum = "b_num";
        static constexpr const char* TNum = "t_num";
        static constexpr const char* Grade = "grade";
        static constexpr const char* LikesCount = "likes_count";
        static constexpr const char* MiniTaskName = "mini_task_name";
        static constexpr const char* ItemName = "item_name";
        static constexpr const char* IapCode = "iap_code";
        static constexpr const char* AdType = "ad_type";
    };

    // One published build of the remote "versions" value.
    struct VersionInfo {
        std::string platform;
        std::string buildName;
        int32_t buildNumber = 0;
        bool isRequiredUpdate = false;
        static VersionInfo FromJson(const engine::JsonReader& r);
    };
    struct VersionInfoList {
        std::vector<VersionInfo> versions;
    };

    // The outcome of the version check, made once and shared by the state and the bus.
    struct AppUpdateRequiredEvent : System::IEvent {
        AppUpdateRequiredEvent(std::string storeUrl, bool isRequiredUpdate, std::string localVersion,
                               std::string remoteVersion)
            : StoreUrl(std::move(storeUrl)),
              IsRequiredUpdate(isRequiredUpdate),
              LocalVersion(std::move(localVersion)),
              RemoteVersion(std::move(remoteVersion)) {}
        std::string StoreUrl;  // empty unless the remote build is newer
        bool IsRequiredUpdate;
        std::string LocalVersion;
        std::string RemoteVersion;
    };

    using Parameter = kits::analytics::Parameter;

    // Authored settings.
    bool enableAnalytics = true;
    bool enableCrashlytics = true;
    bool enableRemoteConfig = true;
    std::string versionJsonKey = "versions";
    int32_t rcFetchTimeoutSeconds = 3;          // the largest age of cached remote values
    int32_t rcMinimumFetchIntervalSeconds = 0;  // read by nothing
    std::string androidStoreUrlOverride;
    std::string iosStoreUrlOverride;
    std::string iosAppStoreAppleId;
    // The hosts of the store pages built when there is no override.
    std::string androidStoreHost = "https://play.google.com";
    std::string iosStoreHost = "https://apps.apple.com";

    void StartService(System::BaseContext& ctx) override;
    void EndService() override;

    bool IsFirebaseInitialized() const { return firebaseInitialized; }
    void SetFirebaseInitialized(bool value) { firebaseInitialized = value; }
    bool HasCheckedForUpdate() const { return hasCheckedForUpdate; }
    const std::shared_ptr<const AppUpdateRequiredEvent>& LastRemoteCheckedEvt() const { return lastRemoteCheckedEvt; }

    // The one door to the kit's events: dropped unless analytics is on and initialised.
    void SafeLogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    // Writes the error's message as a line of the crash reports; never fails.
    void SafeRecordException(const std::exception& error);

    void LogStartTutorial(int32_t tutorialPhase);
    void LogEndTutorial(int32_t tutorialPhase);
    void LogStartTask(std::string_view taskName);
    void LogStartLive(std::string_view cityName, int32_t stageNumber, int32_t cNum, int32_t bNum, int32_t tNum);
    void LogEndLive(std::string_view cityName, int32_t stageNumber, std::string_view grade, int32_t likesCount);
    void LogStartMiniTask(std::string_view miniTaskName);
    void LogBuyItem(std::string_view itemName);
    void LogBuyIap(std::string_view iapCode);
    void LogRequestAds(std::string_view adType);
    void LogCompleteAds(std::string_view adType);

    // The remote version check.
    void FetchRemoteConfigAndCheckVersion();
    void HandleVersionCheck(const std::string& text);
    // The entry of the remote list this build compares with. The desktop build reads the
    // phone's entry too: the remote value stands for the phone store's release.
    static std::string GetPlatformKey() { return "android"; }
    static bool IsRemoteVersionHigher(std::string_view remote, std::string_view local);
    static std::vector<int32_t> ParseVersionSegments(std::string_view text);
    std::string BuildStoreUrl(std::string_view platformKey) const;
    // The list in a remote value (`source` names it in errors); none for a JSON null. A value
    // that is not a list of builds throws engine::AssetError naming the field.
    static std::optional<VersionInfoList> ParseVersionInfoList(const std::string& text, const std::string& source);

private:
    kits::analytics::AnalyticsKit& Kit() const;
    void OnDependencyAnswer(const kits::analytics::DependencyAnswer& answer);
    void OnFetchAnswer(const kits::analytics::TaskAnswer& answer);
    void OnActivateAnswer(const kits::analytics::TaskAnswer& answer);
    void EndCheckWithoutResult();
    void WriteCrashLog(const std::string& message);

    bool firebaseInitialized = false;
    bool isEnding = false;
    bool hasCheckedForUpdate = false;
    std::shared_ptr<const AppUpdateRequiredEvent> lastRemoteCheckedEvt;
};

}  // namespace Tessarin::Corvantine::Core::Services
