/* Runs sequential control sessions against a server on 127.0.0.1 and prints the mean time of
 * one: connect, key agreement, one sealed "auth" for a paired device, the sealed reply, close.
 * Usage: session_client PORT CLIENT_ID TOKEN [SESSIONS]   (SESSIONS: default 2000) */
#include "session_crypto.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <time.h>

/* Uses the monotonic clock, so a change to the system's time of day cannot distort the mean. 2 s
   and 500,000 ns become 2,000,500.0 microseconds. */
static double now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

static void one_session(const struct sockaddr_in* server, const char* request) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    if (fd < 0)
        die("no socket");
    /* Keeps Nagle's algorithm from holding back a small write while earlier data is
       unacknowledged, which would add waiting to the measured time. */
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (connect(fd, (const struct sockaddr*)server, sizeof *server) != 0)
        die("connect failed");
    unsigned char hello[HELLO_LENGTH], peer[HELLO_LENGTH], key[32];
    EVP_PKEY* own = make_hello(hello);
    /* The client must speak first: the reference server reads a hello before it writes its own, so
       reading first here would leave both sides blocked. */
    if (write_all(fd, hello, sizeof hello) != 0 || read_exactly(fd, peer, sizeof peer) != 0)
        die("handshake failed");
    if (derive_key(own, peer, key) != 0)
        die("key agreement failed");
    EVP_PKEY_free(own);
    if (send_sealed(fd, key, request) != 0)
        die("send failed");
    char reply[256];
    if (receive_sealed(fd, key, reply, sizeof reply) < 0)
        die("no sealed reply");
    if (strcmp(reply, "{\"t\":\"authOk\"}") != 0) {
        fprintf(stderr, "unexpected reply: %s\n", reply);
        exit(1);
    }
    /* The reference server reads until end of stream before it accepts the next connection, so
       this close is what frees it for the next session. */
    close(fd);
}

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5)
        die("usage: session_client PORT CLIENT_ID TOKEN [SESSIONS]");
    const long sessions = argc == 5 ? atol(argv[4]) : 2000;
    if (sessions < 1)
        die("SESSIONS must be at least 1");
    struct sockaddr_in server = {0};
    server.sin_family = AF_INET;
    server.sin_port = htons((uint16_t)atoi(argv[1]));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    char request[1024];
    /* snprintf returns the length the whole text needs, so 1023 characters still fit beside the
       NUL and 1024 are refused instead of sent cut short. */
    if (snprintf(request, sizeof request, "{\"t\":\"auth\",\"clientId\":\"%s\",\"token\":\"%s\"}",
                 argv[2], argv[3]) >= (int)sizeof request)
        die("client id or token too long");
    /* Must run before the first session, and stays ahead of the clock so that the one-time lookups
       are not counted. */
    session_crypto_init();

    const double started = now_us();
    for (long i = 0; i < sessions; ++i)
        one_session(&server, request);
    printf("%.1f\n", (now_us() - started) / (double)sessions);
    return 0;
}
