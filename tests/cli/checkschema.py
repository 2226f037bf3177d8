"""Checks JSON files against a JSON Schema (draft 2020-12) with Debian's
python3-jsonschema. Usage: checkschema.py SCHEMA FILE...
Prints a line for each file that does not match, naming the first fault, and
exits with 1 when one does not (2 when the schema itself is not valid)."""
import json
import sys

from jsonschema import Draft202012Validator
from jsonschema.exceptions import SchemaError

with open(sys.argv[1], encoding="utf-8") as f:
    schema = json.load(f)
try:
    Draft202012Validator.check_schema(schema)
except SchemaError as e:
    print(f"{sys.argv[1]}: not a valid schema: {e.message}")
    sys.exit(2)
validator = Draft202012Validator(schema)
failed = False
for path in sys.argv[2:]:
    with open(path, encoding="utf-8") as f:
        document = json.load(f)
    errors = sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))
    if errors:
        failed = True
        where = "/".join(str(p) for p in errors[0].absolute_path) or "(top)"
        print(f"{path}: {where}: {errors[0].message}")
sys.exit(1 if failed else 0)
