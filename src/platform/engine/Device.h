// Device: what the game may ask of the machine: memory size, operating-system description,
// network reachability, opening an address in the browser, quitting.
// Headless, opening an address only logs it; only http and https addresses are accepted.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace ft {

class LogSink;

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// What the game runs on; phone-only features (interstitials on pause) ask this.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Device {
public:
    Device();  // reads memory size and system description from the machine

    int systemMemorySize = 0;  // megabytes
    std::string operatingSystem;  // e.g. "Linux 6.1.0 x86_64"
    NetworkReachability internetReachability = NetworkReachability::ViaLocalAreaNetwork;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;  // headless and desktop builds
    bool screenNeverSleeps = false;  // set by screens that must stay lit (menus, loading)
    bool isPhone() const { return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer; }

    // Returns false (and logs) for anything but an http or https address.
    bool OpenURL(const std::string& url, LogSink& log);
    void Quit(LogSink& log);

    bool quitRequested() const { return quitRequested_; }
    // The player asked to keep the match played so far as a replay; the window takes the request.
    void AskToSaveReplay() { replaySaveAsked_ = true; }
    bool TakeReplaySaveRequest() { return std::exchange(replaySaveAsked_, false); }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    static bool IsWebAddress(const std::string& url);

private:
    bool quitRequested_ = false;
    bool replaySaveAsked_ = false;
    std::vector<std::string> openedUrls_;
};

}  // namespace ft
