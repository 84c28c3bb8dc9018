#pragma once
// A web service as a test stands it in: an HTTP listener on a free port of 127.0.0.1 that answers
// every GET with the canned body and status, records each request's target ("/tiedot.php?..."),
// and on demand answers late or closes the connection without a word. Never any other address.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
  public:
    enum class Behaviour { Answer, NeverAnswer, Close };

    LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/", the address a chain setting points at.
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    void answer(std::string body, int status = 200);
    void behave(Behaviour behaviour);
    // The targets of the requests received so far, in order.
    std::vector<std::string> requests() const;

  private:
    void serve();
    void handle(int connection);

    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::string body_;
    int status_ = 200;
    Behaviour behaviour_ = Behaviour::Answer;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace testing_support
