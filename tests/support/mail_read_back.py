#!/usr/bin/python3
"""Reads a received message with Python's own e-mail parser, as a reader independent of ours,
and prints it as JSON: the decoded From, To and Subject, the root's content type and every leaf
part (content type, charset, transfer encoding, file name, its decoded bytes in base64)."""
import base64
import email
import email.policy
import json
import sys

with open(sys.argv[1], "rb") as f:
    msg = email.message_from_binary_file(f, policy=email.policy.default)

parts = []
for part in msg.walk():
    if part.is_multipart():
        continue
    payload = part.get_payload(decode=True) or b""
    parts.append({
        "type": part.get_content_type(),
        "charset": part.get_content_charset() or "",
        "encoding": part.get("Content-Transfer-Encoding", ""),
        "filename": part.get_filename() or "",
        "data": base64.b64encode(payload).decode("ascii"),
    })

print(json.dumps({
    "from": str(msg["From"]),
    "to": str(msg["To"]),
    "subject": str(msg["Subject"]),
    "type": msg.get_content_type(),
    "defects": [str(d) for d in msg.defects],
    "parts": parts,
}))
