#!/bin/bash
# A cube that is built from a PostgreSQL server is the one that is built from the same tables as CSV; and
# what goes wrong there is told in the server's words and leaves nothing.
#
#   postgresql_test.sh VOKCUBE DATA_DIR WORK_DIR
interop=$(realpath "$(dirname "$0")/../interop")
up=$interop/postgresql-up down=$interop/postgresql-down wide=123456789012345678901234.5
source "$(dirname "$0")/start.sh"
unset PGPASSWORD PGPASSFILE PGUSER
socket=$PWD/run/postgresql
server="postgresql://127.0.0.1:$port/sample"
sql() { psql --no-psqlrc --quiet --no-align --tuples-only --set ON_ERROR_STOP=1 --host="$socket" --port="$port" \
  --username=sample --dbname=sample --command "$1"; }

export VOKCUBE_DATABASE_USER=sample VOKCUBE_DATABASE_SERVER=127.0.0.1
expect 0 "server.cub" build run/csv/schema.xml "$server" server.cub
cmp entries.cub server.cub || fail "the server's cube is another one than that of the files"

# Views, schemas with capitals and quotes, columns that no schema names, binary fractions.
sql "CREATE SCHEMA \"The \"\"Books\"\"\"; CREATE VIEW \"The \"\"Books\"\"\".\"Entries\" AS
  SELECT *, 1 AS other FROM entries"
with 's#<Table name="entries"/>#<Table schema="The \&quot;Books\&quot;" name="Entries"/>#'
expect 0 "server.cub" build schema.xml "postgresql:///sample?host=$socket&port=$port&user=sample" server.cub
cmp entries.cub server.cub || fail "a view gives another cube than its table"
sql "CREATE TABLE fractions AS SELECT * FROM entries WHERE amount < 1e15;
  ALTER TABLE fractions ALTER amount TYPE double precision"
with 's#<Table name="entries"/>#<Table name="fractions"/>#'
expect 0 'the column "amount" holds binary fractions' build schema.xml "$server" server.cub

rm server.cub
refused 'relation "nothing" does not exist. Tables there: The "Books".Entries, public.dates' \
  's#<Table name="entries"/>#<Table name="nothing"/>#'
refused 'table lines: there is no column "Code"' 's#column="code" caption#column="Code" caption#'
sql "CREATE VIEW \"not a number\" AS SELECT *, CASE WHEN amount > 1e20 THEN 'NaN' ELSE amount END AS x FROM entries"
refused '"NaN" in column "x" is not a number' \
  's#<Table name="entries"/>#<Table name="not a number"/>#; s#column="amount"#column="x"#'
sql "CREATE VIEW \"no keys\" AS SELECT nullif(file_id, 2) AS file_id, ledger, file FROM files"
refused 'row 2: the primary key, column "file_id", is empty' \
  's#<Table name="files"/>#<Table name="no keys"/>#'
expect 1 'the address bears a password' build schema.xml "postgresql://sample:secret@127.0.0.1:$port/sample" server.cub
[[ $(< said) != *secret* ]] || fail "the password is shown"
expect 1 'sslmode=verify-full alone' build schema.xml "postgresql://db.example/sample?sslmode=require" server.cub
expect 1 'a cube is not built from such an address' build schema.xml "mysql://db.example/sample" server.cub

# Logins.
sql "CREATE ROLE reader LOGIN PASSWORD 'right'; GRANT SELECT ON ALL TABLES IN SCHEMA public TO reader;
  REVOKE SELECT ON entries FROM reader"
hba=$(sql 'SHOW hba_file')
sed -i '1i host all reader 127.0.0.1/32 scram-sha-256' "$hba"
sql 'SELECT pg_reload_conf()' > /dev/null
export VOKCUBE_DATABASE_USER=reader VOKCUBE_DATABASE_PASSWORD=wrong
expect 1 'password authentication failed for user "reader"' build run/csv/schema.xml "$server" server.cub
export VOKCUBE_DATABASE_PASSWORD=right
expect 1 'permission denied for table entries' build run/csv/schema.xml "$server" server.cub
VOKCUBE_DATABASE_SERVER=db.example \
  expect 1 'were not sent to it: Server in Qel.ini, section [Database]' build run/csv/schema.xml "$server" server.cub
sql "GRANT SELECT ON entries TO reader"
expect 0 "server.cub" build run/csv/schema.xml "$server" server.cub
cmp entries.cub server.cub || fail "a reader gets another cube"
unset VOKCUBE_DATABASE_USER VOKCUBE_DATABASE_PASSWORD
echo "127.0.0.1:$port:sample:reader:right" > passwords
chmod 600 passwords
PGUSER=reader PGPASSFILE=$PWD/passwords expect 0 "server.cub" build run/csv/schema.xml "$server" server.cub

# While the server works for long.
export VOKCUBE_DATABASE_USER=sample
sql "CREATE VIEW slow AS SELECT files.* FROM files, (SELECT pg_sleep(30)) AS pause"
with 's#<Table name="files"/>#<Table name="slow"/>#'
cp server.cub before.cub
waits="SELECT count(*) FROM pg_stat_activity WHERE application_name = 'vokcube' AND wait_event = 'PgSleep'"
during() { # STATUS WORDS SQL SIGNAL: done once the server sleeps
  local status=0
  env --default-signal=INT "$vokcube" cube build --schema schema.xml --data "$server" --output server.cub \
    > said 2>&1 < /dev/null &
  until [[ $(sql "$waits") == 1 ]] || ! kill -0 $! 2> /dev/null; do sleep 0.05; done
  [[ -z $3 ]] || sql "$3" > /dev/null
  [[ -z $4 ]] || kill "-$4" $!
  wait $! || status=$?
  ((status == $1)) && [[ $(< said) == *"$2"* ]] || fail "ended with $status, wanted $1 and: $2"
  for _ in {1..50}; do [[ $(sql "$waits") == 0 ]] && break || sleep 0.05; done
  [[ $(sql "$waits") == 0 ]] || fail "the server goes on"
  cmp -s server.cub before.cub || fail "the old file is another one"
}
during 130 'was stopped' '' INT
during 1 'terminating connection due to administrator command' \
  "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE wait_event = 'PgSleep'" ''
VOKCUBE_DATABASE_IDLE_SECONDS=1 during 1 'sent nothing for 1 seconds (IdleSeconds' '' ''

# What is committed meanwhile is not seen.
sql "CREATE OR REPLACE VIEW slow AS SELECT files.* FROM files, (SELECT pg_sleep(2)) AS pause"
build schema.xml "$server" server.cub > said 2>&1 &
until [[ $(sql "$waits") == 1 ]]; do sleep 0.05; done
sql "INSERT INTO entries SELECT * FROM entries"
wait $! || fail "a build during a commit"
cmp entries.cub server.cub || fail "a commit in the middle is seen"

sql "DELETE FROM entries WHERE amount > 1e15"
edit="UPDATE entries SET amount = amount + 0.001 WHERE date_id = 20230601 AND line_id IN (76, 77)" edited='2023-06, ' grouped=--group
source "$tests/facts/refresh.sh"
build run/csv/schema.xml "$server" before.cub > said 2>&1
sql "DELETE FROM lines WHERE line_id = 77"
not_refreshed 'there are facts of [QeL].[' --months 2022-01
sql "INSERT INTO lines (line_id, code, caption, sort) VALUES (77, 'x', 'x', 77)"

# A table with a partition on another server, which nobody asks for months that are not there.
sql "CREATE DATABASE shard"
sql "CREATE EXTENSION postgres_fdw;
  CREATE SERVER shard FOREIGN DATA WRAPPER postgres_fdw OPTIONS (host '$socket', port '$port', dbname 'shard');
  CREATE USER MAPPING FOR sample SERVER shard OPTIONS (user 'sample');
  CREATE TABLE spread (LIKE entries) PARTITION BY RANGE (date_id);
  CREATE TABLE spread_here PARTITION OF spread FOR VALUES FROM (MINVALUE) TO (20230101);
  CREATE FOREIGN TABLE spread_there PARTITION OF spread FOR VALUES FROM (20230101) TO (MAXVALUE)
    SERVER shard OPTIONS (table_name 'entries')"
pg_dump --schema-only --table=entries --host="$socket" --port="$port" --username=sample sample |
  psql --no-psqlrc --quiet --host="$socket" --port="$port" --username=sample --dbname=shard > /dev/null
sql "INSERT INTO spread SELECT * FROM entries"
recorded=--no-source
build run/csv/schema.xml "$server" now.cub > said 2>&1
with 's#<Table name="entries"/>#<Table name="spread"/>#'
expect 0 server.cub build schema.xml "$server" server.cub
cmp now.cub server.cub || fail "partitions give another cube"
live server.cub || fail "partitions give a live cube other answers"
recorded=
build schema.xml "$server" before.cub > said 2>&1
cp before.cub now.cub
sql "ALTER SERVER shard OPTIONS (SET port '1')"
expect 1 'could not connect to server "shard"' build schema.xml "$server" server.cub
refreshed 'read anew: 2022-03' --months 2022-03

# TLS: a server of another name than those of this machine.
"$tests/facts/certificate" . db.example
cp db.example.pem db.example.key run/postgresql/data
chown --reference=run/postgresql/data run/postgresql/data/db.example.*
sql "ALTER SYSTEM SET ssl_cert_file = 'db.example.pem'"
sql "ALTER SYSTEM SET ssl_key_file = 'db.example.key'"
tls="postgresql://db.example:$port/sample?hostaddr=127.0.0.1"
export VOKCUBE_DATABASE_SERVER=db.example
expect 1 'reached through TLS alone' build run/csv/schema.xml "$tls" server.cub
sql "ALTER SYSTEM SET ssl = on"
sql 'SELECT pg_reload_conf()' > /dev/null
for _ in {1..50}; do build run/csv/schema.xml "$tls" server.cub 2>&1 | grep -q verify && break || sleep 0.1; done
expect 1 'certificate verify failed. Name the authority of the server' build run/csv/schema.xml "$tls" server.cub
export VOKCUBE_DATABASE_CA_FILE=$PWD/db.example.pem
expect 1 'does not match host name' build run/csv/schema.xml "${tls/db./other.}" server.cub
expect 0 server.cub build run/csv/schema.xml "$tls" server.cub
finish
