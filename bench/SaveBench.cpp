// Saving benchmarks: the saved profile on disk as a frame of play writes it (a few keys, then
// the end-of-frame flush) and as an explicit Save makes it durable, beside their peer, a
// whole-file rewrite of the same keys (without and with the sync), all in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "BenchKit.h"
#include "platform/engine/Log.h"
#include "platform/store/SqliteProfileStore.h"

namespace {

constexpr int kKeys = 200;  // a profile well into the game: levels, guns, gifts, statistics

std::string Key(int i) { return "BenchKey" + std::to_string(i); }

// A profile file holding kKeys keys, half integers and half texts.
struct Profile {
    ft::bench::TempFolder folder;
    ft::LogSink log;
    ft::SqliteProfileStore store{folder.path + "/profile.db", log};
    Profile() {
        for (int i = 0; i < kKeys; ++i) {
            if (i % 2)
                store.SetInt(Key(i), i);
            else
                store.SetString(Key(i), "value " + std::to_string(i));
        }
        store.Save();
    }
    // What one frame of play writes: the coins, a kill count and a weapon's name.
    void FrameWrites(int64_t n) {
        store.SetInt(Key(1), static_cast<int32_t>(n));
        store.SetInt(Key(3), static_cast<int32_t>(n / 3));
        store.SetString(Key(4), (n & 1) ? "AK47" : "M4");
    }
};

void BM_ProfileFrameFlush(benchmark::State& state) {
    Profile p;
    int64_t n = 0;
    for (auto _ : state) {
        p.FrameWrites(++n);
        p.store.EndFrame();
    }
    if (!p.store.Healthy()) state.SkipWithError("the profile could not be written");
}
BENCHMARK(BM_ProfileFrameFlush)->Unit(benchmark::kMicrosecond);

void BM_ProfileSave(benchmark::State& state) {
    Profile p;
    int64_t n = 0;
    for (auto _ : state) {
        p.FrameWrites(++n);
        p.store.Save();
    }
    if (!p.store.Healthy()) state.SkipWithError("the profile could not be written");
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

// The peer: every key written out to a new file that replaces the old one; Arg 1 syncs it
// before the rename as a durable save must.
void BM_WholeFileRewrite(benchmark::State& state) {
    ft::bench::TempFolder folder;
    const bool sync = state.range(0) != 0;
    const std::string path = folder.path + "/profile.txt", next = path + ".new";
    std::string text;
    int64_t n = 0;
    for (auto _ : state) {
        ++n;
        text.clear();
        for (int i = 0; i < kKeys; ++i) {
            text += Key(i);
            text += '=';
            if (i == 1)
                text += std::to_string(n);
            else if (i % 2)
                text += std::to_string(i);
            else
                text += "value " + std::to_string(i);
            text += '\n';
        }
        const int fd = open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || (sync && fsync(fd) != 0)) {
            state.SkipWithError("the file could not be written");
            if (fd >= 0) close(fd);
            break;
        }
        close(fd);
        std::rename(next.c_str(), path.c_str());
    }
}
BENCHMARK(BM_WholeFileRewrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
