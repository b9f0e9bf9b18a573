-- Posting of purchase documents into the stock and cost ledger.
--
-- Rules:
-- * A document posts only once it has its identifier: a header or a line
--   with identifier 0 is a save in progress (or its leftover) and moves
--   nothing until the identifier changes.
-- * Posting is idempotent: the movements of the document (or of one of its
--   lines) are removed and written again from the stored rows, so storing,
--   editing, renumbering, annulling and deleting all go through one path.
-- * Purchase invoices (21) and supplier delivery notes (22) enter
--   quantity x factor base units into the line's warehouse; returns (24)
--   take them out. An invoice whose consolidation request comes from
--   delivery notes (CEFA_TIPOORI = 22) enters nothing: the notes did.
-- * The lot is kept only for articles controlled by lots (ARTI_EXIST = 'L')
--   in warehouses that manage lots (BODE_LOTES = 'S'); an unknown lot is
--   added to LOTES with the line's expiry (9999/12/31 when none is given).
-- * An annulled header or line writes its movements as annulled, which
--   takes their quantities and costs out of every balance.
-- * Entry cost per base unit: the line's net N = quantity x unit cost x
--   (1 - line discount %); with costs including taxes, IVA and the line's
--   consumption tax are taken out of N; then the foot discount % applies;
--   divided by quantity x factor.
-- * The last cost is the cost of the latest live entry of an invoice or a
--   delivery note on or before the date asked. The average is the running
--   weighted average: an entry averages its cost with the stock on hand
--   (the entry's own cost when there was no positive stock); exits and
--   returns leave the average as it was.
-- * A live invoice or delivery note line refreshes PROVEEDOR_ARTICULO with
--   its cost per base unit and the supplier's code, unless the stored row
--   already comes from a later date.

SET TERM ^ ;

CREATE PROCEDURE RECALCULE_COSTO_ARTICULO (ARTICULO VARCHAR(15), DESDE DATE)
AS
DECLARE VARIABLE SALDO DOUBLE PRECISION;
DECLARE VARIABLE PROMEDIO DOUBLE PRECISION;
DECLARE VARIABLE MOVIMIENTO INTEGER;
DECLARE VARIABLE ENTRA DOUBLE PRECISION;
DECLARE VARIABLE SALE DOUBLE PRECISION;
DECLARE VARIABLE COSTO DOUBLE PRECISION;
BEGIN
    SALDO = NULL;
    SELECT SUM(MOAR_CANTENT - MOAR_CANTSAL) FROM MOVIMIENTO_ARTICULO
     WHERE ARTI_COD = :ARTICULO AND MOAR_FECHA < :DESDE AND MOAR_ANULADO = 'N'
      INTO :SALDO;
    SALDO = COALESCE(SALDO, 0);
    PROMEDIO = NULL;
    SELECT FIRST 1 MOAR_PROMEDIO FROM MOVIMIENTO_ARTICULO
     WHERE ARTI_COD = :ARTICULO AND MOAR_FECHA < :DESDE AND MOAR_ANULADO = 'N'
     ORDER BY MOAR_FECHA DESC, MOAR_ID DESC
      INTO :PROMEDIO;
    PROMEDIO = COALESCE(PROMEDIO, 0);
    FOR SELECT MOAR_ID, MOAR_CANTENT, MOAR_CANTSAL, MOAR_COSTO
          FROM MOVIMIENTO_ARTICULO
         WHERE ARTI_COD = :ARTICULO AND MOAR_FECHA >= :DESDE AND MOAR_ANULADO = 'N'
         ORDER BY MOAR_FECHA, MOAR_ID
          INTO :MOVIMIENTO, :ENTRA, :SALE, :COSTO
    DO BEGIN
        IF (ENTRA > 0 AND COSTO IS NOT NULL) THEN
        BEGIN
            IF (SALDO > 0) THEN
                PROMEDIO = (SALDO * PROMEDIO + ENTRA * COSTO) / (SALDO + ENTRA);
            ELSE
                PROMEDIO = COSTO;
        END
        SALDO = SALDO + ENTRA - SALE;
        UPDATE MOVIMIENTO_ARTICULO SET MOAR_PROMEDIO = CAST(:PROMEDIO AS NUMERIC(15,4))
         WHERE MOAR_ID = :MOVIMIENTO;
    END
END^

-- One purchase document (ITEM null: every line) into the ledger.
CREATE PROCEDURE POSTE_DOCUMENTO_COMPRA (TIPO INTEGER, ID INTEGER, ITEM INTEGER)
AS
DECLARE VARIABLE ARTICULO VARCHAR(15);
DECLARE VARIABLE BODEGA VARCHAR(2);
DECLARE VARIABLE LOTE VARCHAR(15);
DECLARE VARIABLE VENCE DATE;
DECLARE VARIABLE LINEA INTEGER;
DECLARE VARIABLE CANTIDAD DOUBLE PRECISION;
DECLARE VARIABLE FACTOR DOUBLE PRECISION;
DECLARE VARIABLE PRUNIT DOUBLE PRECISION;
DECLARE VARIABLE DTOPORC DOUBLE PRECISION;
DECLARE VARIABLE IVAPORC DOUBLE PRECISION;
DECLARE VARIABLE CONSUMO DOUBLE PRECISION;
DECLARE VARIABLE LINEA_ANULADA CHAR(1);
DECLARE VARIABLE CODPROV VARCHAR(15);
DECLARE VARIABLE FECHA DATE;
DECLARE VARIABLE NIT VARCHAR(20);
DECLARE VARIABLE ANULADO CHAR(1);
DECLARE VARIABLE IMPTOS CHAR(1);
DECLARE VARIABLE DTOPIE DOUBLE PRECISION;
DECLARE VARIABLE CONSOLIDA INTEGER;
DECLARE VARIABLE EXISTE INTEGER;
DECLARE VARIABLE NETO DOUBLE PRECISION;
DECLARE VARIABLE BASE DOUBLE PRECISION;
DECLARE VARIABLE COSTO DOUBLE PRECISION;
DECLARE VARIABLE CONTROL VARCHAR(1);
DECLARE VARIABLE BODEGA_LOTES CHAR(1);
BEGIN
    INSERT INTO COSTOS_PENDIENTES (ARTI_COD, COPE_FECHA)
        SELECT ARTI_COD, MIN(MOAR_FECHA) FROM MOVIMIENTO_ARTICULO
         WHERE TIDO_COD = :TIPO AND MOAR_IDDOC = :ID
           AND (:ITEM IS NULL OR MOAR_ITEM = :ITEM)
         GROUP BY ARTI_COD;
    DELETE FROM MOVIMIENTO_ARTICULO
     WHERE TIDO_COD = :TIPO AND MOAR_IDDOC = :ID
       AND (:ITEM IS NULL OR MOAR_ITEM = :ITEM);

    FECHA = NULL;
    CONSOLIDA = NULL;
    IF (ID <> 0) THEN
    BEGIN
        IF (TIPO = 21) THEN
            SELECT FACO_FECHA, TERC_NIT, COALESCE(FACO_ANULADO, 'N'), FACO_IMPTOS,
                   COALESCE(FACO_DTOPORC, 0), FACO_CONSOLIDA
              FROM FACTURAS_COMPRA WHERE FACO_ID = :ID
              INTO :FECHA, :NIT, :ANULADO, :IMPTOS, :DTOPIE, :CONSOLIDA;
        ELSE IF (TIPO = 22) THEN
            SELECT REPR_FECHA, TERC_NIT, COALESCE(REPR_ANULADO, 'N'), REPR_IMPTOS,
                   COALESCE(REPR_DTOPORC, 0)
              FROM REMISION_PROVEEDOR WHERE REPR_ID = :ID
              INTO :FECHA, :NIT, :ANULADO, :IMPTOS, :DTOPIE;
        ELSE IF (TIPO = 24) THEN
            SELECT DVCO_FECHA, TERC_NIT, COALESCE(DVCO_ANULADO, 'N'), DVCO_IMPTOS,
                   COALESCE(DVCO_DTOPORC, 0)
              FROM DEVOLUCIONES_COMPRAS WHERE DVCO_ID = :ID
              INTO :FECHA, :NIT, :ANULADO, :IMPTOS, :DTOPIE;
    END

    IF (FECHA IS NOT NULL AND TIPO = 21 AND COALESCE(CONSOLIDA, 0) <> 0) THEN
        IF (EXISTS (SELECT 1 FROM CONSOLIDE_FALTANTES
                     WHERE CEFA_ID = :CONSOLIDA AND CEFA_TIPOORI = 22)) THEN
            FECHA = NULL;

    IF (FECHA IS NOT NULL) THEN
    BEGIN
        FOR SELECT FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_LOTE, LOTE_VENCE, FCDE_CANT,
                   FCDE_FACTOR, FCDE_PRUNIT, FCDE_DTOPORC, FCDE_IVAPORC, FCDE_CONSUMO,
                   FCDE_ANULADO, FCDE_CODPROV
              FROM FACTURAS_COMPRAS_DETALLE
             WHERE :TIPO = 21 AND FACO_ID = :ID AND (:ITEM IS NULL OR FCDE_ITEM = :ITEM)
            UNION ALL
            SELECT RPVD_ITEM, ARTI_COD, BODE_COD, RPVD_LOTE, LOTE_VENCE, RPVD_CANT,
                   RPVD_FACTOR, RPVD_PRUNIT, RPVD_DTOPORC, RPVD_IVAPORC, RPVD_CONSUMO,
                   RPVD_ANULADO, RPVD_CODPROV
              FROM REMISION_PROVEEDOR_DET
             WHERE :TIPO = 22 AND REPR_ID = :ID AND (:ITEM IS NULL OR RPVD_ITEM = :ITEM)
            UNION ALL
            SELECT DVCD_ITEM, ARTI_COD, BODE_COD, DVCD_LOTE, CAST(NULL AS DATE), DVCD_CANT,
                   DVCD_FACTOR, DVCD_PRUNIT, DVCD_DTOPORC, DVCD_IVAPORC, DVCD_CONSUMO,
                   DVCD_ANULADO, CAST(NULL AS VARCHAR(15))
              FROM DEVOLUCIONES_COMPRAS_DET
             WHERE :TIPO = 24 AND DVCO_ID = :ID AND (:ITEM IS NULL OR DVCD_ITEM = :ITEM)
              INTO :LINEA, :ARTICULO, :BODEGA, :LOTE, :VENCE, :CANTIDAD, :FACTOR,
                   :PRUNIT, :DTOPORC, :IVAPORC, :CONSUMO, :LINEA_ANULADA, :CODPROV
        DO BEGIN
            CANTIDAD = COALESCE(CANTIDAD, 0) * COALESCE(NULLIF(FACTOR, 0), 1);
            IF (ANULADO <> 'N' OR COALESCE(LINEA_ANULADA, 'N') <> 'N') THEN
                LINEA_ANULADA = 'S';
            ELSE
                LINEA_ANULADA = 'N';

            CONTROL = NULL;
            BODEGA_LOTES = NULL;
            SELECT ARTI_EXIST FROM ARTICULO WHERE ARTI_COD = :ARTICULO INTO :CONTROL;
            SELECT BODE_LOTES FROM BODEGA WHERE BODE_COD = :BODEGA INTO :BODEGA_LOTES;
            IF (CONTROL IS DISTINCT FROM 'L' OR BODEGA_LOTES IS DISTINCT FROM 'S'
                OR TRIM(COALESCE(LOTE, '')) = '') THEN
                LOTE = NULL;
            IF (LOTE IS NOT NULL AND TIPO <> 24) THEN
                IF (NOT EXISTS (SELECT 1 FROM LOTES
                                 WHERE ARTI_COD = :ARTICULO AND LOTE_NRO = :LOTE)) THEN
                    INSERT INTO LOTES (ARTI_COD, LOTE_NRO, LOTE_VENCE)
                    VALUES (:ARTICULO, :LOTE, COALESCE(:VENCE, DATE '9999-12-31'));

            COSTO = NULL;
            IF (CANTIDAD > 0) THEN
            BEGIN
                NETO = COALESCE(CANTIDAD / COALESCE(NULLIF(FACTOR, 0), 1), 0)
                     * COALESCE(PRUNIT, 0) * (1 - COALESCE(DTOPORC, 0) / 100);
                IF (IMPTOS = 'S') THEN
                    BASE = (NETO - COALESCE(CONSUMO, 0)) / (1 + COALESCE(IVAPORC, 0) / 100);
                ELSE
                    BASE = NETO;
                BASE = BASE * (1 - DTOPIE / 100);
                COSTO = BASE / CANTIDAD;
            END

            IF (TIPO = 24) THEN
                INSERT INTO MOVIMIENTO_ARTICULO (MOAR_ID, ARTI_COD, BODE_COD, MOAR_LOTE,
                       TIDO_COD, MOAR_IDDOC, MOAR_ITEM, MOAR_FECHA, MOAR_CANTENT,
                       MOAR_CANTSAL, MOAR_COSTO, MOAR_ANULADO, TERC_NIT)
                VALUES (GEN_ID(GEN_MOAR_ID, 1), :ARTICULO, :BODEGA, :LOTE, :TIPO, :ID, :LINEA,
                        :FECHA, 0, :CANTIDAD, NULL, :LINEA_ANULADA, :NIT);
            ELSE
                INSERT INTO MOVIMIENTO_ARTICULO (MOAR_ID, ARTI_COD, BODE_COD, MOAR_LOTE,
                       TIDO_COD, MOAR_IDDOC, MOAR_ITEM, MOAR_FECHA, MOAR_CANTENT,
                       MOAR_CANTSAL, MOAR_COSTO, MOAR_ANULADO, TERC_NIT)
                VALUES (GEN_ID(GEN_MOAR_ID, 1), :ARTICULO, :BODEGA, :LOTE, :TIPO, :ID, :LINEA,
                        :FECHA, :CANTIDAD, 0, :COSTO, :LINEA_ANULADA, :NIT);
            INSERT INTO COSTOS_PENDIENTES (ARTI_COD, COPE_FECHA) VALUES (:ARTICULO, :FECHA);

            IF (TIPO <> 24 AND LINEA_ANULADA = 'N' AND COSTO IS NOT NULL) THEN
            BEGIN
                EXISTE = 0;
                SELECT 1 FROM PROVEEDOR_ARTICULO
                 WHERE TERC_NIT = :NIT AND ARTI_COD = :ARTICULO INTO :EXISTE;
                IF (EXISTE = 1) THEN
                    UPDATE PROVEEDOR_ARTICULO
                       SET PVAR_COSTO = :COSTO, PVAR_FECHA = :FECHA,
                           PVAR_COD = COALESCE(NULLIF(TRIM(:CODPROV), ''), PVAR_COD)
                     WHERE TERC_NIT = :NIT AND ARTI_COD = :ARTICULO
                       AND (PVAR_FECHA IS NULL OR PVAR_FECHA <= :FECHA);
                ELSE
                    INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COD, PVAR_COSTO, PVAR_FECHA)
                    VALUES (:NIT, :ARTICULO, NULLIF(TRIM(:CODPROV), ''), :COSTO, :FECHA);
            END
        END
    END

    FOR SELECT ARTI_COD, MIN(COPE_FECHA) FROM COSTOS_PENDIENTES
         GROUP BY ARTI_COD INTO :ARTICULO, :FECHA
    DO
        EXECUTE PROCEDURE RECALCULE_COSTO_ARTICULO(:ARTICULO, :FECHA);
    DELETE FROM COSTOS_PENDIENTES;
END^

SET TERM ; ^
