-- As permissões do papel do programa (rh_app) no banco do cadastro-rh.
-- Rodado pelo dono do esquema (rh_admin) depois de cada "cadastro-rh
-- --init-db", que pode ter criado tabelas; pode ser repetido:
--
--   psql "host=db.escola.local dbname=rh user=rh_admin" -f permissoes-postgres.sql
--
-- Outro nome de papel: psql -v app=...
\set ON_ERROR_STOP on
\if :{?app}
\else
\set app rh_app
\endif

BEGIN;
-- Ler e gravar os dados; nenhum direito de criar, alterar ou apagar objetos.
GRANT USAGE ON SCHEMA public TO :"app";
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO :"app";
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO :"app";
-- O histórico dos servidores: somente leitura. As linhas vêm dos gatilhos,
-- que gravam com os direitos do dono (SECURITY DEFINER).
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON rech_historicoservidores FROM :"app";
-- As migrações aplicadas: somente leitura (o programa as confere ao abrir).
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON rech_migracoes FROM :"app";
-- O papel e o campus de cada usuário (autenticacao=por_usuario): somente o DBA.
SELECT format('REVOKE ALL ON rech_papeis_usuarios FROM %I', :'app')
 WHERE to_regclass('rech_papeis_usuarios') IS NOT NULL \gexec
COMMIT;
