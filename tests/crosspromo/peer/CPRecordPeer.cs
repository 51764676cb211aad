// The .NET side of the cross-promotion record, run by the C++ tests as an independent peer. Compiled
// as "Assembly-CSharp", the library the game's scripts are in, so the record names the same library.
//   mono Assembly-CSharp.exe write <fields-file> <record-file> [old]   writes the record with BinaryFormatter
//                                                                     ("old": under the class's former name)
//   mono Assembly-CSharp.exe read <record-file>                       prints the record's fields
// Fields, one a line, strings as Base64 of their UTF-8 bytes ("~" for a null string):
//   D <id> <count>   F <id> <b64 date>   A <b64 key> <b64 date>   S <b64 format> <id>
//   J <b64 json>   T <b64 date>   I <app id>   E <b64 environment>   U <b64 udid>
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Plexa
{
    public static class CPSaveSystem
    {
        [Serializable]
        public class CPSaveData
        {
            public Dictionary<int, int> AdsDisplayNumbers;
            public Dictionary<int, string> AdsFirstDisplayCycle;
            public Dictionary<string, string> AssetLastModified;
            public string LastJSON;
            public string LastJSONSavedDate;
            public int JSONAppId;
            public string JSONEnvironment;
            public Dictionary<string, int> SelectedAdsForFormat;
            public string UDID;
        }
    }
}

namespace CrossPromotion
{
    public static class CPSaveSystem
    {
        [Serializable]
        public class CPSaveData
        {
            public Dictionary<int, int> AdsDisplayNumbers;
            public Dictionary<int, string> AdsFirstDisplayCycle;
            public Dictionary<string, string> AssetLastModified;
            public string LastJSON;
            public string LastJSONSavedDate;
            public int JSONAppId;
            public string JSONEnvironment;
            public Dictionary<string, int> SelectedAdsForFormat;
            public string UDID;
        }
    }
}

// The game's reading rule: a record of the former class reads as the current one.
sealed class RenamedClassBinder : SerializationBinder
{
    public override Type BindToType(string assemblyName, string typeName)
    {
        if (typeName.Contains("CrossPromotion.CPSaveSystem+CPSaveData")) typeName = "Plexa.CPSaveSystem+CPSaveData";
        return Type.GetType(typeName + ", " + assemblyName);
    }
}

static class CPRecordPeer
{
    // Interned, so that equal texts are one object and the serializer writes the later ones as references.
    static string Text(string field)
    {
        return field == "~" ? null : string.Intern(Encoding.UTF8.GetString(Convert.FromBase64String(field)));
    }

    static string Field(string text)
    {
        return text == null ? "~" : Convert.ToBase64String(Encoding.UTF8.GetBytes(text));
    }

    static Plexa.CPSaveSystem.CPSaveData Parse(string fieldsFile)
    {
        var data = new Plexa.CPSaveSystem.CPSaveData
        {
            AdsDisplayNumbers = new Dictionary<int, int>(),
            AdsFirstDisplayCycle = new Dictionary<int, string>(),
            AssetLastModified = new Dictionary<string, string>(),
            SelectedAdsForFormat = new Dictionary<string, int>(),
        };
        foreach (var line in File.ReadAllLines(fieldsFile))
        {
            var f = line.Split(' ');
            switch (f[0])
            {
                case "D": data.AdsDisplayNumbers.Add(int.Parse(f[1]), int.Parse(f[2])); break;
                case "F": data.AdsFirstDisplayCycle.Add(int.Parse(f[1]), Text(f[2])); break;
                case "A": data.AssetLastModified.Add(Text(f[1]), Text(f[2])); break;
                case "S": data.SelectedAdsForFormat.Add(Text(f[1]), int.Parse(f[2])); break;
                case "J": data.LastJSON = Text(f[1]); break;
                case "T": data.LastJSONSavedDate = Text(f[1]); break;
                case "I": data.JSONAppId = int.Parse(f[1]); break;
                case "E": data.JSONEnvironment = Text(f[1]); break;
                case "U": data.UDID = Text(f[1]); break;
            }
        }
        return data;
    }

    static CrossPromotion.CPSaveSystem.CPSaveData Old(Plexa.CPSaveSystem.CPSaveData data)
    {
        return new CrossPromotion.CPSaveSystem.CPSaveData
        {
            AdsDisplayNumbers = data.AdsDisplayNumbers,
            AdsFirstDisplayCycle = data.AdsFirstDisplayCycle,
            AssetLastModified = data.AssetLastModified,
            LastJSON = data.LastJSON,
            LastJSONSavedDate = data.LastJSONSavedDate,
            JSONAppId = data.JSONAppId,
            JSONEnvironment = data.JSONEnvironment,
            SelectedAdsForFormat = data.SelectedAdsForFormat,
            UDID = data.UDID,
        };
    }

    static void Print(Plexa.CPSaveSystem.CPSaveData data)
    {
        var output = new StringBuilder();
        foreach (var entry in data.AdsDisplayNumbers) output.Append("D " + entry.Key + " " + entry.Value + "\n");
        foreach (var entry in data.AdsFirstDisplayCycle) output.Append("F " + entry.Key + " " + Field(entry.Value) + "\n");
        foreach (var entry in data.AssetLastModified) output.Append("A " + Field(entry.Key) + " " + Field(entry.Value) + "\n");
        foreach (var entry in data.SelectedAdsForFormat) output.Append("S " + Field(entry.Key) + " " + entry.Value + "\n");
        output.Append("J " + Field(data.LastJSON) + "\n");
        output.Append("T " + Field(data.LastJSONSavedDate) + "\n");
        output.Append("I " + data.JSONAppId + "\n");
        output.Append("E " + Field(data.JSONEnvironment) + "\n");
        output.Append("U " + Field(data.UDID) + "\n");
        Console.Write(output.ToString());
    }

    static int Main(string[] args)
    {
        if (args[0] == "write")
        {
            var data = Parse(args[1]);
            using (var file = File.Create(args[2]))
            {
                object record = args.Length > 3 && args[3] == "old" ? (object)Old(data) : data;
                new BinaryFormatter().Serialize(file, record);
            }
            return 0;
        }
        using (var file = File.OpenRead(args[1]))
        {
            var formatter = new BinaryFormatter { Binder = new RenamedClassBinder() };
            Print((Plexa.CPSaveSystem.CPSaveData)formatter.Deserialize(file));
        }
        return 0;
    }
}
