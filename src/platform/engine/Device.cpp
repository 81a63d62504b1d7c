/*
 * Describes the machine once at construction, then records what the game asks of it: addresses to
 * open and a request to quit.
 */
#include "platform/engine/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>

#include "platform/engine/Log.h"

namespace ft {

Device::Device() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 on failure, which leaves the size at 0. The product is taken in 64 bits:
    // 2097152 pages of 4096 bytes come to 8192 megabytes.
    if (pages > 0 && pageSize > 0)
        systemMemorySize = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    utsname u{};
    if (uname(&u) == 0)
        operatingSystem = std::string(u.sysname) + " " + u.release + " " + u.machine;
    else
        operatingSystem = "Linux";
}

bool Device::IsWebAddress(const std::string& url) {
    auto lower = [](std::string s) {
        for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::string l = lower(url.substr(0, 8));
    bool scheme = l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
    if (!scheme) return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;  // no blanks or control characters
    return url.size() > (l.rfind("https://", 0) == 0 ? 8u : 7u);
}

bool Device::OpenURL(const std::string& url, LogSink& log) {
    if (!IsWebAddress(url)) {
        log.LogWarning("Refusing to open \"" + url + "\": only http and https addresses can be opened");
        return false;
    }
    openedUrls_.push_back(url);
    log.Log("Opening address " + url);
    return true;
}

void Device::Quit(LogSink& log) {
    quitRequested_ = true;
    log.Log("Application quit requested");
}

}  // namespace ft
