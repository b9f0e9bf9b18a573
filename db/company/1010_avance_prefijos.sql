-- The number to propose next for a prefix moves forward when a document is
-- stored with that number or a later one.
--
-- Document windows propose PREF_ACTUAL and never write it, and a window whose
-- proposal was used meanwhile moves on to the next free number by itself, so
-- the advance is a courtesy to the next proposal, not a reservation: it never
-- moves the number backwards (a document typed with an older number leaves it
-- alone). Two saves of the same prefix at once queue on the prefix row for
-- the moment it takes the first to commit, and the second then compares with
-- what the first wrote; should the wait end in a deadlock instead (saves that
-- number several prefixes in crossed order), the advance is left to the other
-- transaction rather than failing the save.
-- A document with identifier 0 is still being entered or is the leftover of
-- an interrupted save; it counts once its real identifier is set.

SET TERM ^ ;

CREATE PROCEDURE AVANCE_PREFIJO (TIPO INTEGER, PREFIJO VARCHAR(4), NUMERO VARCHAR(6))
AS
DECLARE VARIABLE VALOR BIGINT;
BEGIN
    NUMERO = TRIM(NUMERO);
    IF (TIPO IS NULL OR PREFIJO IS NULL OR NUMERO IS NULL) THEN
        EXIT;
    -- Numbers are six digits at most; a number that is not one, or the last
    -- one of the series, has no next number to propose.
    IF (NUMERO NOT SIMILAR TO '[0-9]{1,6}') THEN
        EXIT;
    VALOR = CAST(NUMERO AS BIGINT);
    IF (VALOR >= 999999) THEN
        EXIT;
    BEGIN
        UPDATE PREFIJOS
           SET PREF_ACTUAL = LPAD(CAST(:VALOR + 1 AS VARCHAR(6)), 6, '0')
         WHERE TIDO_COD = :TIPO
           AND PREF_PRE = :PREFIJO
           AND CASE WHEN TRIM(PREF_ACTUAL) SIMILAR TO '[0-9]{1,6}'
                    THEN CAST(TRIM(PREF_ACTUAL) AS BIGINT) END <= :VALOR;
        WHEN GDSCODE LOCK_CONFLICT, GDSCODE UPDATE_CONFLICT, GDSCODE DEADLOCK DO
        BEGIN
            -- The concurrent saver holds the row; its advance stands.
        END
    END
END^

CREATE TRIGGER FACO_NUMERACION FOR FACTURAS_COMPRA
ACTIVE AFTER INSERT OR UPDATE POSITION 10
AS
BEGIN
    IF (NEW.FACO_ID <> 0 AND (INSERTING OR OLD.FACO_ID = 0)) THEN
        EXECUTE PROCEDURE AVANCE_PREFIJO (COALESCE(NEW.TIDO_COD, 21), NEW.PREF_PRE, NEW.FACO_NUMERO);
END^

CREATE TRIGGER REPR_NUMERACION FOR REMISION_PROVEEDOR
ACTIVE AFTER INSERT OR UPDATE POSITION 10
AS
BEGIN
    IF (NEW.REPR_ID <> 0 AND (INSERTING OR OLD.REPR_ID = 0)) THEN
        EXECUTE PROCEDURE AVANCE_PREFIJO (COALESCE(NEW.TIDO_COD, 22), NEW.PREF_PRE, NEW.REPR_NUMERO);
END^

CREATE TRIGGER ORDC_NUMERACION FOR ORDENES_COMPRA
ACTIVE AFTER INSERT OR UPDATE POSITION 10
AS
BEGIN
    IF (NEW.ORDC_ID <> 0 AND (INSERTING OR OLD.ORDC_ID = 0)) THEN
        EXECUTE PROCEDURE AVANCE_PREFIJO (COALESCE(NEW.TIDO_COD, 23), NEW.PREF_PRE, NEW.ORDC_NUMERO);
END^

CREATE TRIGGER DVCO_NUMERACION FOR DEVOLUCIONES_COMPRAS
ACTIVE AFTER INSERT OR UPDATE POSITION 10
AS
BEGIN
    IF (NEW.DVCO_ID <> 0 AND (INSERTING OR OLD.DVCO_ID = 0)) THEN
        EXECUTE PROCEDURE AVANCE_PREFIJO (COALESCE(NEW.TIDO_COD, 24), NEW.PREF_PRE, NEW.DVCO_NUMERO);
END^

CREATE TRIGGER COPR_NUMERACION FOR COTIZACION_PROVEEDOR
ACTIVE AFTER INSERT OR UPDATE POSITION 10
AS
BEGIN
    IF (NEW.COPR_ID <> 0 AND (INSERTING OR OLD.COPR_ID = 0)) THEN
        EXECUTE PROCEDURE AVANCE_PREFIJO (COALESCE(NEW.TIDO_COD, 25), NEW.PREF_PRE, NEW.COPR_NUMERO);
END^

CREATE TRIGGER APPR_NUMERACION FOR APLICACION_PROVEDOR
ACTIVE AFTER INSERT OR UPDATE POSITION 10
AS
BEGIN
    IF (NEW.APPR_ID <> 0 AND (INSERTING OR OLD.APPR_ID = 0)) THEN
        EXECUTE PROCEDURE AVANCE_PREFIJO (COALESCE(NEW.TIDO_COD, 53), NEW.PREF_PRE, NEW.APPR_NUMERO);
END^

CREATE TRIGGER EGRE_NUMERACION FOR EGRESOS
ACTIVE AFTER INSERT OR UPDATE POSITION 10
AS
BEGIN
    IF (NEW.EGRE_ID <> 0 AND (INSERTING OR OLD.EGRE_ID = 0)) THEN
        EXECUTE PROCEDURE AVANCE_PREFIJO (COALESCE(NEW.TIDO_COD, 62), NEW.PREF_PRE, NEW.EGRE_NUMERO);
END^

SET TERM ; ^
