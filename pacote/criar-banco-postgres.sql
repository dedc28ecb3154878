-- O banco de produção do cadastro-rh num servidor PostgreSQL 15: os dois
-- papéis e o banco. Rodado uma vez, por um superusuário (o DBA):
--
--   sudo -u postgres psql -f criar-banco-postgres.sql
--   sudo -u postgres psql -c '\password rh_admin' -c '\password rh_app'
--
-- Os nomes podem mudar: psql -v admin=... -v app=... -v banco=...
--   admin  dono do esquema: roda "cadastro-rh --init-db" (cria e atualiza)
--   app    o papel do programa nas estações: somente as permissões de
--          permissoes-postgres.sql, dadas pelo admin depois de cada --init-db
--   banco  UTF-8, com a classificação de caracteres C.UTF-8 (acentos)
\set ON_ERROR_STOP on
\if :{?admin}
\else
\set admin rh_admin
\endif
\if :{?app}
\else
\set app rh_app
\endif
\if :{?banco}
\else
\set banco rh
\endif

CREATE ROLE :"admin" LOGIN;
CREATE ROLE :"app" LOGIN;
-- O dono do banco é dono do esquema public (PostgreSQL 15): só ele cria
-- objetos ali.
CREATE DATABASE :"banco" OWNER :"admin" TEMPLATE template0 ENCODING 'UTF8'
    LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8';
REVOKE ALL ON DATABASE :"banco" FROM PUBLIC;
GRANT CONNECT ON DATABASE :"banco" TO :"app";
