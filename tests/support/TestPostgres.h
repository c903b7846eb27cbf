#pragma once
// A fresh, empty PostgreSQL database for one test, in the cluster that scripts/throwaway-postgres
// started for the test run (its address in DEADSHIFT_TEST_POSTGRES), dropped again when the test
// ends. Without that variable there is no database, and the PostgreSQL tests skip.

#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace testing_support {

class TestPostgres {
public:
    // The cluster's address, when the run has one.
    static std::optional<std::string> Cluster() {
        const char* address = std::getenv("DEADSHIFT_TEST_POSTGRES");
        if (!address || !*address) return std::nullopt;
        return std::string(address);
    }

    TestPostgres() {
        static std::atomic<int> counter{0};
        const auto cluster = Cluster();
        if (!cluster) throw std::runtime_error("no PostgreSQL cluster for this run (DEADSHIFT_TEST_POSTGRES)");
        name = "test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        admin = WithDatabase(*cluster, "postgres");
        Command("DROP DATABASE IF EXISTS " + name);
        Command("CREATE DATABASE " + name);
        address = WithDatabase(*cluster, name);
    }
    ~TestPostgres() {
        try {
            Command("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
        } catch (const std::exception&) {
        }
    }
    TestPostgres(const TestPostgres&) = delete;
    TestPostgres& operator=(const TestPostgres&) = delete;

    // Runs one command in this test's database; its first value, or "" when it returned none.
    std::string Query(const std::string& sql) const { return Run(address, sql); }

    std::string address;  // the database's own address, for the store

private:
    // "postgresql:///deadshift?host=..." with another database name.
    static std::string WithDatabase(const std::string& cluster, const std::string& database) {
        const std::size_t slash = cluster.find(":///");
        const std::size_t query = cluster.find('?');
        if (slash == std::string::npos || query == std::string::npos)
            throw std::runtime_error("unexpected cluster address " + cluster);
        return cluster.substr(0, slash + 4) + database + cluster.substr(query);
    }
    void Command(const std::string& sql) const { Run(admin, sql); }
    static std::string Run(const std::string& where, const std::string& sql) {
        PGconn* conn = PQconnectdb(where.c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            const std::string why = PQerrorMessage(conn);
            PQfinish(conn);
            throw std::runtime_error("cannot reach the test cluster: " + why);
        }
        PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
        PGresult* result = PQexec(conn, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        std::string value;
        if (status == PGRES_TUPLES_OK && PQntuples(result) > 0 && PQnfields(result) > 0)
            value = PQgetvalue(result, 0, 0);
        const std::string why = PQresultErrorMessage(result);
        PQclear(result);
        PQfinish(conn);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw std::runtime_error(sql + ": " + why);
        return value;
    }

    std::string name;
    std::string admin;
};

}  // namespace testing_support
