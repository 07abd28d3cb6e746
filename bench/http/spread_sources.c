// Preloaded into a load generator (wrk), spreads its connections to 127.0.0.1 over the source
// addresses 127.0.0.2 … 127.0.0.<1 + SPREAD_SOURCES> (default 16), one after the other, the way
// many phones on a network would arrive. Every 127/8 address is the loopback's own, so binding
// one needs no setup. Other connections are left as they are.
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <stdatomic.h>
#include <stdlib.h>
#include <sys/socket.h>

typedef int (*connect_fn)(int, const struct sockaddr*, socklen_t);

static atomic_uint next_source;

int connect(int fd, const struct sockaddr* address, socklen_t length) {
    static connect_fn real_connect;
    if (!real_connect)
        real_connect = (connect_fn)dlsym(RTLD_NEXT, "connect");
    if (address && address->sa_family == AF_INET && length >= sizeof(struct sockaddr_in)) {
        const struct sockaddr_in* target = (const struct sockaddr_in*)address;
        if (target->sin_addr.s_addr == htonl(INADDR_LOOPBACK)) {
            const char* setting = getenv("SPREAD_SOURCES");
            unsigned count = setting ? (unsigned)strtoul(setting, NULL, 10) : 16;
            if (count < 1 || count > 250)
                count = 16;
            struct sockaddr_in source = {.sin_family = AF_INET};
            source.sin_addr.s_addr =
                htonl(INADDR_LOOPBACK + 1 + atomic_fetch_add(&next_source, 1) % count);
            // The port is chosen at connect, by the whole address pair, as for any client: a
            // port bound alone would stay taken for every destination while in TIME_WAIT, and
            // long runs would run out of them.
            const int late = 1;
            setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
            bind(fd, (const struct sockaddr*)&source, sizeof source);
        }
    }
    return real_connect(fd, address, length);
}
