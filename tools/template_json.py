"""Building blocks shared by the content generators: template nodes, components and the
file layout that keeps short number lists on one line."""

import json


def r(v):
    """Rounds for tidy files."""
    if isinstance(v, list):
        return [r(x) for x in v]
    if isinstance(v, float):
        v = round(v, 3)
        return int(v) if v == int(v) else v
    return v


def comp(type_name, fields=None, enabled=True):
    c = {"type": type_name}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def node(name, position=None, euler=None, scale=None, components=None, children=None, layer=None, tag=None,
         active=True, template=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
    if not active:
        n["active"] = False
    if position is not None:
        n["position"] = r(list(position))
    if euler is not None:
        n["euler"] = r(list(euler))
    if scale is not None:
        n["scale"] = r(list(scale))
    if template:
        n["template"] = template
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def dump(value, indent=0):
    """JSON with short lists of numbers kept on one line, so the files read well."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [pad + "  " + json.dumps(k) + ": " + dump(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(x, (dict, list)) for x in value) and len(json.dumps(value)) < 100:
            return json.dumps(value)
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)
