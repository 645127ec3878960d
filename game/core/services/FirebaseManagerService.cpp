/*
 * Starts the kit, turns on the collections the settings ask for, forwards game events and compares
 * the installed version with a remote list. Start-up is a chain of answers: StartService asks for
 * the dependency check, OnDependencyAnswer opens the gate for events and may ask for a fetch, and
 * OnFetchAnswer and OnActivateAnswer lead on to HandleVersionCheck. While the service runs, a step
 * that cannot go on ends the check by setting hasCheckedForUpdate instead of leaving it open.
 * firebaseInitialized and isEnding are shared by all of this: events need the first set and the
 * second clear, and answers arriving after EndService are dropped.
 */
#include "game/core/services/FirebaseManagerService.h"

#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "game/core/services/DBG.h"
#include "game/core/system/BaseContext.h"
#include "game/core/utilities/JsonFields.h"
#include "kits/analytics/AnalyticsKit.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Tessarin::Corvantine::Core::Services {

using kits::analytics::AnalyticsKit;
using kits::analytics::DependencyAnswer;
using kits::analytics::DependencyStatus;
using kits::analytics::TaskAnswer;
using kits::analytics::TaskStatus;
using Utilities::JsonFields;

namespace {

// Empty text counts as blank too, since all_of holds for an empty range. The lambda takes unsigned
// char because isspace is undefined for the negative values a plain char can have.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The sizes are compared first because this form of std::equal takes its length from the first
// range and would read past the end of a shorter b. Letters are lowered byte by byte, so "Android"
// matches "android".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Removes every slash at the end, so "host//" becomes "host". BuildStoreUrl appends paths that
// begin with a slash and would otherwise produce a double one.
std::string WithoutTrailingSlash(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

}  // namespace

// Start and end --------------------------------------------------------------------------------

AnalyticsKit& FirebaseManagerService::Kit() const { return AnalyticsKit::For(engine()); }

void FirebaseManagerService::StartService(System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    // Both flags are set again here, so a service started after an earlier EndService accepts
    // answers and waits for a new dependency check before it logs.
    firebaseInitialized = false;
    isEnding = false;
    engine::Ref<FirebaseManagerService> self(this);
    try {
        // The try block covers only a throw while the question is being asked. A check that fails
        // later arrives as a task status in OnDependencyAnswer. The callback holds a Ref and calls
        // nothing once Get returns null.
        Kit().CheckAndFixDependenciesAsync(
            [self](const DependencyAnswer& answer) {
                if (FirebaseManagerService* service = self.Get()) service->OnDependencyAnswer(answer);
            },
            Life());
    } catch (const std::exception& e) {
        // A check that cannot even be asked is a failed check: start-up must still go on.
        DBG::Log(std::string("[Firebase] Dependency check failed. ") + e.what());
        EndCheckWithoutResult();
        SetReady();
    }
}

void FirebaseManagerService::EndService() {
    context.Reset();
    // From here on events are dropped and each answer handler returns at its first line, so a late
    // answer neither marks the service ready nor triggers an event.
    isEnding = true;
}

void FirebaseManagerService::OnDependencyAnswer(const DependencyAnswer& answer) {
    if (isEnding) return;
    if (answer.Task != TaskStatus::Completed) {
        DBG::Log("[Firebase] Dependency check failed.");
        EndCheckWithoutResult();
        SetReady();
        return;
    }
    // A completed task only means that the check ran; the kit may still be reported as
    // unavailable, so the status is tested separately.
    if (answer.Status != DependencyStatus::Available) {
        DBG::Log(std::string("[Firebase] Dependencies not available: ") +
                 kits::analytics::DependencyStatusName(answer.Status));
        EndCheckWithoutResult();
        SetReady();
        return;
    }
    // Collection is switched on before firebaseInitialized is set, so no event passes SafeLogEvent
    // ahead of these settings.
    AnalyticsKit& kit = Kit();
    if (enableAnalytics) kit.SetAnalyticsCollectionEnabled(true);
    if (enableCrashlytics) {
        kit.SetCrashlyticsCollectionEnabled(true);
        kit.SetReportUncaughtExceptionsAsFatal(true);
    }
    firebaseInitialized = true;
    DBG::Log("[Firebase] Initialized.");
    // Ready is announced before the fetch, so services waiting for this one do not wait for the
    // network. They may therefore still find HasCheckedForUpdate false. The flag set above must
    // come first as well, because the fetch refuses to run without it.
    SetReady();
    if (enableRemoteConfig) FetchRemoteConfigAndCheckVersion();
    else EndCheckWithoutResult();
}

// Events ---------------------------------------------------------------------------------------

void FirebaseManagerService::SafeLogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!enableAnalytics || !firebaseInitialized || isEnding || IsBlank(name)) return;
    try {
        // An event without parameters goes through the kit's name-only overload.
        if (parameters.empty()) Kit().LogEvent(name);
        else Kit().LogEvent(name, parameters);
    } catch (const std::exception& e) {
        DBG::Log("[Firebase] LogEvent failed: " + name + " | " + e.what());
        SafeRecordException(e);
    } catch (...) {
        DBG::Log("[Firebase] LogEvent failed: " + name + " | unknown error");
        // A thrown value that is not a std::exception carries no message, so a fixed text goes to
        // the crash log.
        WriteCrashLog("unknown error");
    }
}

void FirebaseManagerService::SafeRecordException(const std::exception& error) { WriteCrashLog(error.what()); }

void FirebaseManagerService::WriteCrashLog(const std::string& message) {
    if (!enableCrashlytics) return;
    try {
        Kit().CrashLog(message);
    } catch (...) {
        // The crash log is the last resort; nothing is left to tell.
    }
}

void FirebaseManagerService::LogStartTutorial(int32_t tutorialPhase) {
    SafeLogEvent(QXEvents::StartTutorialScreen, {Parameter(QXParams::TutorialPhase, tutorialPhase)});
}

void FirebaseManagerService::LogEndTutorial(int32_t tutorialPhase) {
    SafeLogEvent(QXEvents::EndTutorialScreen, {Parameter(QXParams::TutorialPhase, tutorialPhase)});
}

// The text loggers copy their views into a std::string, so the parameter does not depend on the
// caller's buffer.
void FirebaseManagerService::LogStartTask(std::string_view taskName) {
    SafeLogEvent(QXEvents::StartTask, {Parameter(QXParams::TaskName, std::string(taskName))});
}

void FirebaseManagerService::LogStartLive(std::string_view cityName, int32_t stageNumber, int32_t cNum, int32_t bNum,
                                          int32_t tNum) {
    SafeLogEvent(QXEvents::StartLive,
                 {Parameter(QXParams::CityName, std::string(cityName)), Parameter(QXParams::StageNumber, stageNumber),
                  Parameter(QXParams::CNum, cNum), Parameter(QXParams::BNum, bNum), Parameter(QXParams::TNum, tNum)});
}

void FirebaseManagerService::LogEndLive(std::string_view cityName, int32_t stageNumber, std::string_view grade,
                                        int32_t likesCount) {
    SafeLogEvent(QXEvents::EndLive,
                 {Parameter(QXParams::CityName, std::string(cityName)), Parameter(QXParams::StageNumber, stageNumber),
                  Parameter(QXParams::Grade, std::string(grade)), Parameter(QXParams::LikesCount, likesCount)});
}

void FirebaseManagerService::LogStartMiniTask(std::string_view miniTaskName) {
    SafeLogEvent(QXEvents::StartMiniTask, {Parameter(QXParams::MiniTaskName, std::string(miniTaskName))});
}

void FirebaseManagerService::LogBuyItem(std::string_view itemName) {
    SafeLogEvent(QXEvents::ShopBuyItem, {Parameter(QXParams::ItemName, std::string(itemName))});
}

void FirebaseManagerService::LogBuyIap(std::string_view iapCode) {
    SafeLogEvent(QXEvents::ShopBuyIap, {Parameter(QXParams::IapCode, std::string(iapCode))});
}

void FirebaseManagerService::LogRequestAds(std::string_view adType) {
    SafeLogEvent(QXEvents::RequestAds, {Parameter(QXParams::AdType, std::string(adType))});
}

void FirebaseManagerService::LogCompleteAds(std::string_view adType) {
    SafeLogEvent(QXEvents::CompleteAds, {Parameter(QXParams::AdType, std::string(adType))});
}

// Remote version check -------------------------------------------------------------------------

void FirebaseManagerService::EndCheckWithoutResult() { hasCheckedForUpdate = true; }

void FirebaseManagerService::FetchRemoteConfigAndCheckVersion() {
    // The conditions are tested again here because the method is public and can be called outside
    // the start-up chain. Being offline is not treated as an error: the check just ends without a
    // result.
    if (!firebaseInitialized || !enableRemoteConfig || isEnding || !Kit().IsNetworkReachable()) {
        EndCheckWithoutResult();
        return;
    }
    engine::Ref<FirebaseManagerService> self(this);
    try {
        Kit().FetchRemoteConfigAsync(
            rcFetchTimeoutSeconds,
            [self](const TaskAnswer& answer) {
                if (FirebaseManagerService* service = self.Get()) service->OnFetchAnswer(answer);
            },
            Life());
    } catch (const std::exception& e) {
        DBG::Log("[Firebase] RemoteConfig Fetch failed.");
        SafeRecordException(e);
        EndCheckWithoutResult();
    }
}

void FirebaseManagerService::OnFetchAnswer(const TaskAnswer& answer) {
    if (isEnding) return;
    if (answer.Task != TaskStatus::Completed) {
        DBG::Log("[Firebase] RemoteConfig Fetch failed.");
        EndCheckWithoutResult();
        return;
    }
    engine::Ref<FirebaseManagerService> self(this);
    try {
        // Fetched values are not readable until they are activated, so the version text is read
        // only in OnActivateAnswer, after this second task.
        Kit().ActivateRemoteConfigAsync(
            [self](const TaskAnswer& activated) {
                if (FirebaseManagerService* service = self.Get()) service->OnActivateAnswer(activated);
            },
            Life());
    } catch (const std::exception& e) {
        DBG::Log("[Firebase] RemoteConfig Activate failed.");
        SafeRecordException(e);
        EndCheckWithoutResult();
    }
}

void FirebaseManagerService::OnActivateAnswer(const TaskAnswer& answer) {
    if (isEnding) return;
    if (answer.Task != TaskStatus::Completed) {
        DBG::Log("[Firebase] RemoteConfig Activate failed.");
        EndCheckWithoutResult();
        return;
    }
    // A blank value for the key still ends the check; HandleVersionCheck sets the flag before it
    // looks at the text.
    HandleVersionCheck(Kit().RemoteConfigValue(versionJsonKey));
}

FirebaseManagerService::VersionInfo FirebaseManagerService::VersionInfo::FromJson(const engine::JsonReader& r) {
    VersionInfo info;
    info.platform = JsonFields::Text(r, "platform");
    info.buildName = JsonFields::Text(r, "buildName");
    info.buildNumber = JsonFields::Int32(r, "buildNumber");
    info.isRequiredUpdate = JsonFields::Bool(r, "isRequiredUpdate");
    return info;
}

std::optional<FirebaseManagerService::VersionInfoList> FirebaseManagerService::ParseVersionInfoList(
    const std::string& text, const std::string& source) {
    const engine::Json doc = engine::ParseJson(text, source);
    if (doc.is_null()) return std::nullopt;
    if (!doc.is_object()) throw engine::AssetError(source, "", "expected an object");
    VersionInfoList list;
    list.versions = JsonFields::RecordList<VersionInfo>(engine::JsonReader(doc, source), "versions");
    return list;
}

// Takes the remote text to a final result. The old result is cleared and the check marked as done
// first, so each early return below means "checked, nothing to report" and never leaves a result
// from an earlier call.
void FirebaseManagerService::HandleVersionCheck(const std::string& text) {
    lastRemoteCheckedEvt.reset();
    hasCheckedForUpdate = true;
    DBG::Log("[Firebase] HandleVersionCheck: " + engine::Excerpt(text));
    if (IsBlank(text)) return;

    std::optional<VersionInfoList> list;
    try {
        list = ParseVersionInfoList(text, "remote value '" + versionJsonKey + "'");
    } catch (const std::exception& e) {
        DBG::Log(std::string("[Firebase] Version JSON parse error: ") + e.what());
        SafeRecordException(e);
        return;
    }
    // A JSON null and an empty list end the same way: no result and no event.
    if (!list || list->versions.empty()) return;

    const std::string key = GetPlatformKey();
    const auto entry = std::find_if(list->versions.begin(), list->versions.end(),
                                    [&](const VersionInfo& v) { return EqualsIgnoringCase(v.platform, key); });
    // Only the first entry of the platform counts, even when it has no version.
    if (entry == list->versions.end() || IsBlank(entry->buildName)) return;

    std::string local = engine::Application::Version();
    // A build without a version compares as the lowest one, so a remote version with any segment
    // above zero counts as newer.
    if (IsBlank(local)) local = "0.0.0";
    const std::string& remote = entry->buildName;

    std::shared_ptr<const AppUpdateRequiredEvent> result;
    if (IsRemoteVersionHigher(remote, local)) {
        result =
            std::make_shared<const AppUpdateRequiredEvent>(BuildStoreUrl(key), entry->isRequiredUpdate, local, remote);
    } else {
        // A remote build that is equal or older still yields an event, with an empty address and
        // the required flag forced to false, whatever the entry says. Listeners thus learn both
        // versions even when there is nothing to update.
        result = std::make_shared<const AppUpdateRequiredEvent>(std::string(), false, local, remote);
        DBG::Log("[Firebase] NO UPDATE AVAILABLE");
    }
    // The state is final before the event goes out, so a handler reading it sees this result.
    lastRemoteCheckedEvt = result;
    // The local shared_ptr keeps the event alive during Trigger, even if a handler starts another
    // check that clears the stored one. Without a context the result is only stored.
    if (System::BaseContext* ctx = Context()) ctx->Trigger(*result);
}

// Splits at the dots and keeps only the digits of each piece, joined together: "1.2b3.x" gives 1,
// 23, 0. An empty piece gives 0, so "1..2" is 1, 0, 2 and a dot at the end adds a zero. The result
// has at least one segment.
std::vector<int32_t> FirebaseManagerService::ParseVersionSegments(std::string_view text) {
    if (IsBlank(text)) return {0};
    std::vector<int32_t> segments;
    std::string digits;
    size_t begin = 0;
    while (true) {
        const size_t dot = text.find('.', begin);
        const std::string_view piece =
            text.substr(begin, dot == std::string_view::npos ? std::string_view::npos : dot - begin);
        digits.clear();
        for (char c : piece)
            if (c >= '0' && c <= '9') digits.push_back(c);
        int32_t value = 0;
        if (!digits.empty()) {
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // A number too large for int32 is read as 0, not cut to the maximum: "1.2147483648"
            // gives 1, 0.
            if (error != std::errc() || end != digits.data() + digits.size()) value = 0;
        }
        segments.push_back(value);
        if (dot == std::string_view::npos) break;
        begin = dot + 1;
    }
    return segments;
}

// Compares number by number from the left, and the first difference decides: "1.10" is higher than
// "1.9" because 10 > 9, which a text comparison would get wrong. Equal versions are not higher.
bool FirebaseManagerService::IsRemoteVersionHigher(std::string_view remote, std::string_view local) {
    const auto r = ParseVersionSegments(remote);
    const auto l = ParseVersionSegments(local);
    const size_t count = std::max(r.size(), l.size());
    for (size_t i = 0; i < count; ++i) {
        // The shorter list is padded with zeros, so "1.2" equals "1.2.0" and "1.2.1" is higher
        // than both.
        const int32_t a = i < r.size() ? r[i] : 0;
        const int32_t b = i < l.size() ? l[i] : 0;
        if (a != b) return a > b;
    }
    return false;
}

// An override is returned exactly as authored; otherwise the address is put together from the host
// and an id. The key is matched in lower case only, and any other platform gets an empty string.
std::string FirebaseManagerService::BuildStoreUrl(std::string_view platformKey) const {
    if (platformKey == "android") {
        if (!IsBlank(androidStoreUrlOverride)) return androidStoreUrlOverride;
        return WithoutTrailingSlash(androidStoreHost) + "/store/apps/details?id=" + engine::Application::Identifier();
    }
    if (platformKey == "ios") {
        if (!IsBlank(iosStoreUrlOverride)) return iosStoreUrlOverride;
        // Without an authored app id no page can be named, so the result is empty.
        if (!IsBlank(iosAppStoreAppleId)) return WithoutTrailingSlash(iosStoreHost) + "/app/id" + iosAppStoreAppleId;
        return {};
    }
    return {};
}

}  // namespace Tessarin::Corvantine::Core::Services
