// The main menu program in a pseudo-terminal, laid out as installed (the menu
// and the chapters in one folder), and prints its figures: start to the
// title (started by a person) and to the menu (started by a chapter), key to
// the next screen fully drawn for the menu's own changes, the menu's key to
// the chosen chapter's title, peak resident memory, and heap allocations
// after start (counted by the preloaded alloc_probe).
//
//   menu_bench --menu PATH --chapter PATH [--probe PATH] [--runs N]
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/proc_status.h"
#include "bench/timing.h"
#include "tests/e2e/pty_harness.h"

namespace {

constexpr std::string_view legend = "(C) 1988, Vorandel Morev.";
constexpr std::string_view heading = "Chapter 2 - The Parts of Speech";
constexpr std::string_view back_prompt = "Type M for the MAIN MENU.";

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

double worst(const std::vector<double>& v)
{
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}

bool at(const e2e::Session& s, int column, int row, std::string_view text)
{
    return s.text_at(column, row, static_cast<int>(text.size())) == text;
}

// Milliseconds from now until `drawn` holds and the output has been quiet
// for 50 ms (the time of the last output then), or -1.
double time_until(e2e::Session& s, double t0, const std::function<bool()>& drawn)
{
    if (!s.wait_until(drawn, 10000))
        return -1;
    double last = now_ms_fine();
    while (s.pump(50))
        last = now_ms_fine();
    return last - t0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string menu, chapter, probe;
    int runs = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--menu")
            menu = argv[i + 1];
        else if (option == "--chapter")
            chapter = argv[i + 1];
        else if (option == "--probe")
            probe = argv[i + 1];
        else if (option == "--runs")
            runs = std::atoi(argv[i + 1]);
    }
    if (menu.empty() || chapter.empty()) {
        std::fprintf(stderr, "usage: menu_bench --menu PATH --chapter PATH [--probe PATH] "
                             "[--runs N]\n");
        return 2;
    }

    // The menu with the preposition beside it, and an interjection whose
    // start always fails (its interpreter is missing), for the menu's own
    // round trip: failed start, M, the menu again.
    e2e::TempDir dir;
    dir.copy_in(menu, "grammar-tutorial");
    dir.copy_in(chapter, "preposition");
    std::filesystem::create_symlink("grammar-tutorial", dir.path() + "/KAV.EXE");
    const std::string broken = dir.path() + "/interjection";
    std::ofstream(broken) << "#!/nonexistent/interpreter\n";
    chmod(broken.c_str(), 0755);

    auto options = [&](bool from_chapter) {
        e2e::Options o;
        o.program = dir.path() + "/KAV.EXE";
        if (from_chapter)
            o.argv0 = "KAV.EXE";
        return o;
    };
    auto menu_drawn = [](e2e::Session& s) {
        return [&s] { return at(s, 28, 4, heading) && at(s, 22, 22, "Type the letter"); };
    };

    std::vector<double> to_title, to_menu, to_chapter;
    for (int i = 0; i < runs; ++i) {
        {
            double t0 = now_ms_fine();
            e2e::Session s(options(false));
            to_title.push_back(time_until(s, t0, [&] { return at(s, 50, 24, legend); }));
            s.signal(SIGTERM);
            s.wait_exit(5000);
        }
        {
            double t0 = now_ms_fine();
            e2e::Session s(options(true));
            to_menu.push_back(time_until(s, t0, menu_drawn(s)));
            t0 = now_ms_fine();
            s.send("c");
            to_chapter.push_back(time_until(s, t0, [&] { return at(s, 50, 24, legend); }));
            s.signal(SIGTERM);
            s.wait_exit(5000);
        }
    }

    // Key to screen: the failed start and back, many times over, in one run;
    // peak memory in that run, without the probe, whose own libraries would
    // count. Then the same round trips with the probe, counting allocations.
    std::vector<double> failed_start, back_to_menu;
    long peak_kb = 0;
    auto round_trips = [&](e2e::Session& s, int times, bool timed) {
        if (!s.wait_until(menu_drawn(s), 10000))
            return false;
        s.settle();
        for (int i = 0; i < times; ++i) {
            double t0 = now_ms_fine();
            s.send("e");
            double ms = time_until(s, t0, [&] { return at(s, 35, 19, back_prompt); });
            t0 = now_ms_fine();
            s.send("m");
            double back = time_until(s, t0, menu_drawn(s));
            if (ms < 0 || back < 0)
                return false;
            if (timed) {
                failed_start.push_back(ms);
                back_to_menu.push_back(back);
                peak_kb = std::max(peak_kb, memory_field(s.pid(), "VmHWM"));
            }
        }
        s.send("x");
        auto status = s.wait_exit(5000);
        return status && e2e::describe_status(*status) == "exit 0";
    };
    {
        e2e::Session s(options(true));
        if (!round_trips(s, 4 * runs, true)) {
            std::fprintf(stderr, "menu_bench: the round trip failed\n%s", s.text().c_str());
            return 1;
        }
    }
    std::string counts = "(no probe)";
    if (!probe.empty()) {
        e2e::Options o = options(true);
        const std::string report = dir.path() + "/allocations";
        o.env = {{"LD_PRELOAD", probe}, {"ALLOC_REPORT", report}};
        e2e::Session s(o);
        round_trips(s, runs, false);
        std::ifstream in(report);
        std::getline(in, counts);
    }

    std::printf("start to the title fully drawn, median of %d: %.2f ms\n", runs, median(to_title));
    std::printf("start by a chapter to the menu fully drawn, median of %d: %.2f ms\n", runs,
                median(to_menu));
    std::printf("menu key to the chosen chapter's title, median of %d: %.2f ms\n", runs,
                median(to_chapter));
    std::printf("key to the failed start's screen, median / worst of %zu: %.2f / %.2f ms\n",
                failed_start.size(), median(failed_start), worst(failed_start));
    std::printf("key M to the menu, median / worst of %zu: %.2f / %.2f ms\n", back_to_menu.size(),
                median(back_to_menu), worst(back_to_menu));
    std::printf("peak resident memory: %ld kB\n", peak_kb);
    std::printf("heap allocations after start: %s\n", counts.c_str());
    return 0;
}
