/* The least a server can do for a control session, as the peer of the session benchmark: one
 * connection at a time, the key agreement, one sealed request opened and answered with a fixed
 * sealed "authOk", then close once the client has. Prints its port, then serves until killed.
 * Usage: reference_server */
#define _GNU_SOURCE /* accept4 */
#include "session_crypto.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>

static void serve(int fd) {
    unsigned char hello[HELLO_LENGTH], peer[HELLO_LENGTH], key[32];
    if (read_exactly(fd, peer, sizeof peer) != 0)
        return;
    EVP_PKEY* own = make_hello(hello);
    const int agreed = write_all(fd, hello, sizeof hello) == 0 && derive_key(own, peer, key) == 0;
    EVP_PKEY_free(own);
    char request[MAX_FRAME];
    if (!agreed || receive_sealed(fd, key, request, sizeof request) < 0)
        return;
    if (send_sealed(fd, key, "{\"t\":\"authOk\"}") != 0)
        return;
    char rest;
    while (read(fd, &rest, 1) > 0) {
    }
}

int main(void) {
    signal(SIGPIPE, SIG_IGN);
    session_crypto_init();
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_in address = {0};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, (struct sockaddr*)&address, sizeof address) != 0 ||
        listen(listener, 16) != 0 ||
        getsockname(listener, (struct sockaddr*)&address, &length) != 0)
        die("cannot listen");
    printf("%u\n", ntohs(address.sin_port));
    fflush(stdout);
    for (;;) {
        const int fd = accept4(listener, NULL, NULL, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        serve(fd);
        close(fd);
    }
}
