#pragma once
// The device's client of the message hub: it opens the AMQP 1.0 connection, authenticates the
// device with its hub token through the put-token exchange on "$cbs", and keeps a status that the
// lobby client polls every frame. Each attempt runs on a thread of its own.

#include "lobby/ClientStatus.h"

#include "base/types/Enum.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Vexlings::Game::IoTHubProxy {

class IoTHubClient {
public:
    VX_ENUM_IN_CLASS(ConnectionApproach, std::uint8_t, (OpenOnlyIfClosed, 0), (ForceOpening, 1),
                     (ForceTokenRenewalAndOpening, 2));
    VX_ENUM_IN_CLASS(AuthenticationStatus, std::uint8_t, (NotAuthenticated, 0), (Authenticated, 1), (Unauthorized, 2),
                     (AuthenticationError, 3));

    explicit IoTHubClient(int deviceId);
    // Closes the connection and waits for its thread.
    ~IoTHubClient();
    IoTHubClient(const IoTHubClient&) = delete;
    IoTHubClient& operator=(const IoTHubClient&) = delete;

    int DeviceId() const noexcept { return _deviceId; }
    ClientStatus Status() const noexcept { return _status.load(); }
    bool IsConnected() const noexcept { return Status() == ClientStatus::Connected; }
    AuthenticationStatus Authentication() const noexcept { return _authenticated.load(); }
    // The error of the last attempt, or none.
    std::exception_ptr ConnectionException() const;

    // Starts an attempt with the stored hub token: nothing while one is under way, nor with
    // `OpenOnlyIfClosed` on a connected client; otherwise an open connection is closed first.
    void ConnectToBackend(ConnectionApproach approach);
    // Closes the connection; the status becomes Disconnected.
    void DisconnectFromHub();
    // An attempt that got no answer within 60 s of real time (engine clock) ends as Disconnected.
    void CheckAttemptTimeout();
    static constexpr double kAnswerWaitSeconds = 60.0;

    struct Session;

private:
    void StopSession();

    const int _deviceId;
    std::atomic<ClientStatus> _status{ClientStatus::Offline};
    std::atomic<AuthenticationStatus> _authenticated{AuthenticationStatus::NotAuthenticated};
    mutable std::mutex _mutex;
    std::exception_ptr _connectionException;
    std::unique_ptr<Session> _session;
    double _answerDeadline = 0.0;
    std::thread _thread;

    friend struct Session;
};

} // namespace Vexlings::Game::IoTHubProxy
