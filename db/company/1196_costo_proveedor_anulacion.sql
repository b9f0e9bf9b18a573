-- The supplier's last cost of an article (PROVEEDOR_ARTICULO) follows the
-- purchases that are still live. Posting a document rewrites its movements
-- (delete, then insert), so when a live purchase entry leaves the ledger —
-- reposted, annulled or deleted — the supplier's row is set back to the
-- latest live invoice or delivery-note entry of that supplier; the posting
-- that follows sets it again from the document when the document is still
-- live. With no live purchase left, a cost that came from the purchase at
-- that date is cleared; a row typed by hand on another date stays.

SET TERM ^ ;

CREATE PROCEDURE RESTABLEZCA_PROVEEDOR_ARTICULO (NIT VARCHAR(20), ARTICULO VARCHAR(15), FECHA_SALIENTE DATE)
AS
DECLARE VARIABLE COSTO NUMERIC(15,4);
DECLARE VARIABLE FECHA DATE;
BEGIN
    FECHA = NULL;
    SELECT FIRST 1 MOAR_COSTO, MOAR_FECHA FROM MOVIMIENTO_ARTICULO
     WHERE ARTI_COD = :ARTICULO AND TERC_NIT = :NIT AND TIDO_COD IN (21, 22)
       AND MOAR_ANULADO = 'N' AND MOAR_CANTENT > 0 AND MOAR_COSTO IS NOT NULL
     ORDER BY MOAR_FECHA DESC, MOAR_ID DESC
      INTO :COSTO, :FECHA;
    IF (FECHA IS NOT NULL) THEN
        UPDATE PROVEEDOR_ARTICULO SET PVAR_COSTO = :COSTO, PVAR_FECHA = :FECHA
         WHERE TERC_NIT = :NIT AND ARTI_COD = :ARTICULO;
    ELSE
        UPDATE PROVEEDOR_ARTICULO SET PVAR_COSTO = NULL, PVAR_FECHA = NULL
         WHERE TERC_NIT = :NIT AND ARTI_COD = :ARTICULO AND PVAR_FECHA = :FECHA_SALIENTE;
END^

CREATE TRIGGER MOAR_PROVEEDOR_ARTICULO FOR MOVIMIENTO_ARTICULO
AFTER DELETE POSITION 10
AS
BEGIN
    IF (OLD.TIDO_COD IN (21, 22) AND OLD.TERC_NIT IS NOT NULL AND OLD.MOAR_CANTENT > 0
        AND OLD.MOAR_ANULADO = 'N' AND OLD.MOAR_COSTO IS NOT NULL) THEN
        EXECUTE PROCEDURE RESTABLEZCA_PROVEEDOR_ARTICULO(OLD.TERC_NIT, OLD.ARTI_COD, OLD.MOAR_FECHA);
END^

SET TERM ; ^
