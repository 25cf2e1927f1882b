#pragma once

#include <QString>

#include <utility>
#include <variant>

/**
 * Why a data operation gave no result. `Network` is a transport failure (no connection, refused
 * TLS, no data for the inactivity time-out, the request's total deadline passed),
 * `BadServerResponse` an answer whose HTTP status is not 2xx, `Decoding` a body that is not the
 * expected document, `InsecureAddress` a service address that may not be used (plain http to a host
 * that is not loopback, or no http(s) at all; no request is sent), `TooLarge` an answer whose
 * announced length or received bytes passed the request's byte limit (the rest is never read).
 */
struct DataError
{
    enum class Kind { Network, BadServerResponse, Decoding, InsecureAddress, TooLarge };

    Kind kind = Kind::Network;
    QString message;

    static DataError network(QString message) { return {Kind::Network, std::move(message)}; }
    static DataError badServerResponse(QString message)
    {
        return {Kind::BadServerResponse, std::move(message)};
    }
    static DataError decoding(QString message) { return {Kind::Decoding, std::move(message)}; }
    static DataError insecureAddress(QString message)
    {
        return {Kind::InsecureAddress, std::move(message)};
    }
    static DataError tooLarge(QString message) { return {Kind::TooLarge, std::move(message)}; }

    /** The case's name as the log writes it ("Network", "TooLarge", …). */
    static const char *kindName(Kind kind)
    {
        switch (kind) {
        case Kind::Network:
            return "Network";
        case Kind::BadServerResponse:
            return "BadServerResponse";
        case Kind::Decoding:
            return "Decoding";
        case Kind::InsecureAddress:
            return "InsecureAddress";
        case Kind::TooLarge:
            return "TooLarge";
        }
        return "Unknown";
    }
};

/** A value or the `DataError` that prevented it; what the asynchronous data operations return. */
template<typename T>
class Expected
{
public:
    /** An empty error; only for plumbing that needs a default value (QCoro::waitFor). */
    Expected() : m_state(DataError{}) {}
    Expected(T value) : m_state(std::move(value)) {}
    Expected(DataError error) : m_state(std::move(error)) {}

    bool hasValue() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return hasValue(); }

    T &value() & { return std::get<T>(m_state); }
    const T &value() const & { return std::get<T>(m_state); }
    T &&value() && { return std::get<T>(std::move(m_state)); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }

    const DataError &error() const { return std::get<DataError>(m_state); }

private:
    std::variant<T, DataError> m_state;
};
