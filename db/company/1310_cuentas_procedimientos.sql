-- The account check, the parent of an account and the creation of an
-- account from the standard chart.
--
-- Codes follow the national chart's levels: class 1 digit, group 2,
-- account 4, sub-account 6, and auxiliaries of two more digits each up to
-- the column's 20. Postings go to sub-accounts or below (the law's minimum)
-- and only to accounts without auxiliaries of their own.

SET TERM ^ ;

-- ERROR: 0 valid, 1 absent, 2 incomplete or too long, 3 below the minimum
-- level, 4 has auxiliaries. The parameter is wider than a code so that a
-- code too long is answered, not refused by the engine.
CREATE PROCEDURE VALIDE_CUENTA_C (CUENTA VARCHAR(40))
RETURNS (ERROR INTEGER)
AS
DECLARE VARIABLE CODIGO VARCHAR(40);
DECLARE VARIABLE LARGO INTEGER;
BEGIN
    CODIGO = TRIM(COALESCE(CUENTA, ''));
    LARGO = CHAR_LENGTH(CODIGO);
    IF (LARGO = 0 OR LARGO > 20 OR (LARGO > 2 AND MOD(LARGO, 2) = 1)) THEN
        ERROR = 2;
    ELSE IF (NOT EXISTS (SELECT 1 FROM CUENTAS WHERE CUEN_COD = :CODIGO)) THEN
        ERROR = 1;
    ELSE IF (LARGO < 6) THEN
        ERROR = 3;
    ELSE IF (EXISTS (SELECT 1 FROM CUENTAS
                      WHERE CUEN_COD STARTING WITH :CODIGO AND CUEN_COD > :CODIGO)) THEN
        ERROR = 4;
    ELSE
        ERROR = 0;
    SUSPEND;
END^

-- The longest code of the chart that begins the given one: the account a
-- new code hangs from, whether or not the levels between exist. Null when
-- none does.
CREATE PROCEDURE PADRE (CUENTA VARCHAR(20))
RETURNS (PADRE VARCHAR(20))
AS
DECLARE VARIABLE LARGO INTEGER;
BEGIN
    PADRE = NULL;
    LARGO = CHAR_LENGTH(TRIM(COALESCE(CUENTA, ''))) - 1;
    WHILE (LARGO > 0 AND PADRE IS NULL) DO
    BEGIN
        SELECT CUEN_COD FROM CUENTAS WHERE CUEN_COD = LEFT(TRIM(:CUENTA), :LARGO) INTO :PADRE;
        LARGO = LARGO - 1;
    END
END^

-- The standard chart the company uses, by the setting's word.
CREATE PROCEDURE TIPO_PUC
RETURNS (TIPO INTEGER)
AS
DECLARE VARIABLE VALOR VARCHAR(100);
BEGIN
    SELECT UPPER(TRIM(CONF_VALOR)) FROM CONFIGURACION
     WHERE CONF_MODULO = 'CONTABILIDAD' AND CONF_CATEGORIA = 'GENERAL'
       AND CONF_PROPIEDAD = 'TIPO DE PUC A UTILIZAR'
      INTO :VALOR;
    TIPO = CASE COALESCE(VALOR, '')
               WHEN 'COMERCIAL' THEN 1
               WHEN 'OFICIAL' THEN 2
               WHEN 'COOPERATIVO' THEN 3
               WHEN 'SERVICIOSP' THEN 4
               ELSE 5
           END;
END^

-- Creates the account from the company's standard chart together with the
-- levels above it that the chart has and the company lacks, so that a
-- sub-account never stands without its class, group and account. Codes
-- already in the chart of accounts, and codes the standard chart lacks, are
-- passed over silently: the caller loops over a selection and one such
-- code must not stop the others.
CREATE PROCEDURE CREE_CUENTA_PUC (CUENTA VARCHAR(20))
AS
DECLARE VARIABLE TIPO INTEGER;
DECLARE VARIABLE CODIGO VARCHAR(20);
DECLARE VARIABLE LARGO INTEGER;
DECLARE VARIABLE PARTE VARCHAR(20);
BEGIN
    EXECUTE PROCEDURE TIPO_PUC RETURNING_VALUES :TIPO;
    CODIGO = TRIM(COALESCE(CUENTA, ''));
    IF (NOT EXISTS (SELECT 1 FROM PUC WHERE TIPU_COD = :TIPO AND PUC_COD = :CODIGO)) THEN
        EXIT;
    LARGO = 1;
    WHILE (LARGO <= CHAR_LENGTH(CODIGO)) DO
    BEGIN
        PARTE = LEFT(CODIGO, LARGO);
        IF (LARGO = CHAR_LENGTH(CODIGO) OR LARGO = 1 OR MOD(LARGO, 2) = 0) THEN
            INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_TIPO,
                                 CUEN_CTAJUSTE, CUEN_CTACORRECION, CUEN_AJUSDB, CUEN_BASEMIN, CUEN_PORC)
            SELECT P.PUC_COD, COALESCE(P.PUC_NOM, P.PUC_COD), COALESCE(P.PUC_TERC, 'N'), 'N',
                   COALESCE(P.PUC_RETEN, 'N'), 'N', NULLIF(P.PUC_CTAAJUS, ''), NULLIF(P.PUC_CTACORR, ''),
                   COALESCE(P.PUC_AJDB, 'S'), 0, 0
              FROM PUC P
             WHERE P.TIPU_COD = :TIPO AND P.PUC_COD = :PARTE
               AND NOT EXISTS (SELECT 1 FROM CUENTAS C WHERE C.CUEN_COD = :PARTE);
        LARGO = LARGO + 1;
    END
END^

SET TERM ; ^
