/*
 * Starts the sample's servers, writes their addresses into a package's files and keeps them up
 * until a stop signal arrives.
 */
#include <csignal>
#include <iostream>

#include "server/servers.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sample_server CDN_FOLDER PACKAGE_FOLDER\n";
        return 2;
    }
    // Blocked before any thread starts, so that only the wait below takes them.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    try {
        const sample::Servers servers(argv[1]);
        servers.WriteAddresses(argv[2]);
        std::cout << "started" << std::endl;
        // Leaving the block destroys the servers, which stops them, and the program ends with
        // status 0.
        sigwaitinfo(&stops, nullptr);
    } catch (const std::exception& error) {
        std::cerr << "sample_server: " << error.what() << '\n';
        return 1;
    }
}
