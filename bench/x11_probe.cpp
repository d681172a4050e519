// SPDX-License-Identifier: MIT
// Starts a program under the X server in $DISPLAY and measures it from the outside:
//   map_ms   wall time from just before fork to the MapNotify of its first top-level window
//   map_cpu_ms  CPU time the program had used by then, all threads (less disturbed by load)
//   frame_ms the same start to the first drawing inside that window once it is mapped: the
//            first frame on screen, seen as damage to the root window (only where the server
//            has the DAMAGE extension; the field is left out otherwise)
//   rss_kb   peak resident memory of the child (its rusage once it has been stopped)
//   rss_at_kb  with --rss-at MS: resident memory MS after the first frame (after the map
//            where the server has no DAMAGE), read while the program runs, before any signal
//   cpu_ms, ctxsw, vol, invol
//            CPU time and context switches, summed over all its threads, while it is left
//            alone for the idle period that follows a settling period after the map
// The program is stopped with SIGTERM afterwards. One line of name=value pairs is printed.
//   tesselka_x11_probe [--cwd DIR] [--settle MS] [--idle MS] [--timeout MS] [--rss-at MS]
//                     -- PROGRAM [ARG...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#ifdef TESSELKA_PROBE_DAMAGE
#include <X11/extensions/Xdamage.h>
#endif
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Counters {
  long long cpuNs = 0;  // time on a CPU, from each thread's schedstat
  long long voluntary = 0, involuntary = 0;
  int threads = 0;
};

long long StatusField(const std::string& path, const char* name) {
  std::ifstream in(path);
  std::string line;
  const size_t n = std::strlen(name);
  while (std::getline(in, line))
    if (line.compare(0, n, name) == 0 && line.size() > n && line[n] == ':')
      return std::atoll(line.c_str() + n + 1);
  return 0;
}

// Every thread counts, not only the main one: the toolkit reads the X connection on a thread
// of its own, and a wakeup there costs as much as one on the main thread.
Counters Read(pid_t pid) {
  Counters c;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(dir.c_str());
  if (!d) return c;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    const std::string task = dir + "/" + e->d_name;
    std::ifstream sched(task + "/schedstat");
    long long ns = 0;
    if (sched >> ns) c.cpuNs += ns;
    c.voluntary += StatusField(task + "/status", "voluntary_ctxt_switches");
    c.involuntary += StatusField(task + "/status", "nonvoluntary_ctxt_switches");
    ++c.threads;
  }
  closedir(d);
  return c;
}

// The _NET_WM_PID of a window, or 0 when it has none.
long WindowPid(Display* dpy, Window w) {
  const Atom atom = XInternAtom(dpy, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(dpy, w, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

// Reads X events until `untilMs`; returns true and sets mapMs and mapped when the child maps a
// top-level window first.
bool Pump(Display* dpy, pid_t child, double untilMs, double* mapMs, Window* mapped = nullptr) {
  const int fd = ConnectionNumber(dpy);
  for (;;) {
    while (XPending(dpy) > 0) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      if (mapMs && ev.type == MapNotify && !ev.xmap.override_redirect) {
        const double at = NowMs();
        const long owner = WindowPid(dpy, ev.xmap.window);
        if (owner == 0 || owner == child) {
          *mapMs = at;
          if (mapped) *mapped = ev.xmap.window;
          return true;
        }
      }
    }
    const double left = untilMs - NowMs();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(left) + 1);
    if (r < 0 && errno != EINTR) return false;
  }
}

#ifdef TESSELKA_PROBE_DAMAGE
// Watches the whole screen for drawing: any rendering into a viewable window shows as damage
// to the root window, whichever client made it.
struct FrameWatch {
  bool Ok = false;
  int EventBase = 0;
  Damage Root = 0;

  explicit FrameWatch(Display* dpy) {
    int errorBase = 0;
    if (!XDamageQueryExtension(dpy, &EventBase, &errorBase)) return;
    Root = XDamageCreate(dpy, DefaultRootWindow(dpy), XDamageReportRawRectangles);
    Ok = Root != 0;
  }

  // Reads events until the first damage that overlaps window w, or until untilMs; returns
  // the time it was seen, or a negative number.
  double FirstFrame(Display* dpy, Window w, double untilMs) {
    if (!Ok) return -1;
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy, w, &a)) return -1;
    const int fd = ConnectionNumber(dpy);
    for (;;) {
      while (XPending(dpy) > 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != EventBase + XDamageNotify) continue;
        const auto& d = *reinterpret_cast<XDamageNotifyEvent*>(&ev);
        const bool inside = d.area.x < a.x + a.width && a.x < d.area.x + d.area.width &&
                            d.area.y < a.y + a.height && a.y < d.area.y + d.area.height;
        if (inside) {
          const double at = NowMs();
          Stop(dpy);
          return at;
        }
      }
      const double left = untilMs - NowMs();
      if (left <= 0) return -1;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left) + 1) < 0 && errno != EINTR) return -1;
    }
  }

  // No more events once the frame is seen: the idle figures should not pay for them.
  void Stop(Display* dpy) {
    if (Root != 0) XDamageDestroy(dpy, Root);
    Root = 0;
  }
};
#endif

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--cwd DIR] [--settle MS] [--idle MS] [--timeout MS] [--rss-at MS] "
               "-- PROGRAM [ARG...]\n",
               self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string cwd;
  double settleMs = 1000, idleMs = 5000, timeoutMs = 30000, rssAtMs = -1;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return Usage(argv[0]);
    if (a == "--cwd") {
      cwd = argv[++i];
    } else if (a == "--settle") {
      settleMs = std::atof(argv[++i]);
    } else if (a == "--idle") {
      idleMs = std::atof(argv[++i]);
    } else if (a == "--timeout") {
      timeoutMs = std::atof(argv[++i]);
    } else if (a == "--rss-at") {
      rssAtMs = std::atof(argv[++i]);
    } else {
      return Usage(argv[0]);
    }
  }
  if (i >= argc) return Usage(argv[0]);

  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "probe: cannot open display %s\n", XDisplayName(nullptr));
    return 1;
  }
  fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
#ifdef TESSELKA_PROBE_DAMAGE
  FrameWatch frames(dpy);
#endif
  XSync(dpy, False);

  const double start = NowMs();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("probe: fork");
    return 1;
  }
  if (child == 0) {
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) {
      std::perror("probe: chdir");
      _exit(127);
    }
    execvp(argv[i], argv + i);
    std::perror("probe: exec");
    _exit(127);
  }

  double mapped = 0;
  Window window = 0;
  const bool ok = Pump(dpy, child, start + timeoutMs, &mapped, &window);
  const Counters atMap = Read(child);
  double frame = -1;
#ifdef TESSELKA_PROBE_DAMAGE
  if (ok) frame = frames.FirstFrame(dpy, window, start + timeoutMs);
#endif
  int status = 0;
  rusage usage{};
  if (!ok || waitpid(child, &status, WNOHANG) == child) {
    std::fprintf(stderr, "probe: %s showed no window\n", argv[i]);
    kill(child, SIGKILL);
    wait4(child, &status, 0, &usage);
    XCloseDisplay(dpy);
    return 1;
  }

  // Memory as the program holds it once started, the same moment for every program: no
  // closing work (a save, the teardown) is counted, as a peak read after the signal would.
  long long rssAt = -1;
  if (rssAtMs >= 0) {
    Pump(dpy, child, (frame >= 0 ? frame : mapped) + rssAtMs, nullptr);
    rssAt = StatusField("/proc/" + std::to_string(child) + "/status", "VmRSS");
  }
  Pump(dpy, child, NowMs() + settleMs, nullptr);
  const Counters before = Read(child);
  Pump(dpy, child, NowMs() + idleMs, nullptr);
  const Counters after = Read(child);
  const long long hwm = StatusField("/proc/" + std::to_string(child) + "/status", "VmHWM");

  kill(child, SIGTERM);
  wait4(child, &status, 0, &usage);
  XCloseDisplay(dpy);

  const long long vol = after.voluntary - before.voluntary;
  const long long invol = after.involuntary - before.involuntary;
  if (frame >= 0) std::printf("frame_ms=%.2f ", frame - start);
  if (rssAt >= 0) std::printf("rss_at_kb=%lld ", rssAt);
  std::printf(
      "map_ms=%.2f map_cpu_ms=%.2f rss_kb=%ld hwm_kb=%lld cpu_ms=%.3f ctxsw=%lld vol=%lld "
      "invol=%lld threads=%d\n",
      mapped - start, atMap.cpuNs / 1e6, usage.ru_maxrss, hwm, (after.cpuNs - before.cpuNs) / 1e6,
      vol + invol, vol, invol, after.threads);
  return 0;
}
